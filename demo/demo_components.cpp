/*
 * Runs the meadow through engine callbacks: the hopper moves each frame while its own routine
 * reports, carrots react to trigger entries, and the sky's routine creates a hawk that removes
 * itself. Carrots share the progress and currency stores, so their totals carry over between runs.
 */
#include "demo/demo_components.h"

#include <fmt/format.h>

#include "platform/content/component_registry.h"
#include "platform/physics/collider.h"
#include "platform/store/store_transaction.h"
#include "platform/store/stores.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Hopper);
WILDKIN_REGISTER_COMPONENT(Carrot);
WILDKIN_REGISTER_COMPONENT(Hawk);
WILDKIN_REGISTER_COMPONENT(Sky);

void DemoSay(const std::string& what) { Log::Infof("[{:5.2f} s] {}", Time::time, what); }

void Hopper::Start() { StartRoutine(Report()); }

void Hopper::Update() { transform().Translate({speed * Time::deltaTime, 0.0f, 0.0f}, Space::World); }

Routine Hopper::Report() {
  for (;;) {
    co_await WaitForSeconds(reportEvery);
    DemoSay(fmt::format("the {} hops on, now at x = {:.1f}", name(), transform().position().x));
  }
}

void Carrot::OnTriggerEnter(Collider& other) {
  // Destruction is deferred, so a carrot already eaten could still get another entry; the pending
  // check keeps it from being counted and paid twice.
  if (!other.CompareTag("Player") || gameObject().isDestroyPending()) return;
  StoreTransaction meal;  // the count and its coins, together
  auto& progress = Stores::Progress();
  const int total = progress.GetInt(kDemoCarrotsKey) + 1;
  progress.SetInt(kDemoCarrotsKey, total);
  const int balance = Stores::Currency().Increase("coins", coins);
  DemoSay(fmt::format("the {} eats {} (carrots eaten over all runs: {}, coins: {})", other.name(), name(), total,
                      balance));
  Destroy(&gameObject());
}

void Hawk::Awake() { DemoSay("a hawk appears overhead"); }

// The delayed destroy is queued at start, so no timer is needed in an update.
void Hawk::Start() { Destroy(&gameObject(), stay); }

void Hawk::OnDestroy() { DemoSay("the hawk flies away"); }

void Sky::Start() { StartRoutine(SendHawk()); }

Routine Sky::SendHawk() {
  co_await WaitForSeconds(after);
  if (!hawk) co_return;
  // Six units above the rabbit's position at this moment, or above the origin when no rabbit is
  // set.
  const glm::vec3 above = rabbit ? rabbit->transform().position() + glm::vec3(0, 6, 0) : glm::vec3(0, 6, 0);
  Instantiate(*hawk, above);
}

}  // namespace wildkin
