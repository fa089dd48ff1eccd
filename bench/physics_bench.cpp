// Trigger pair finding among many colliders: one physics step (bodies, sync,
// broadphase, narrow phase, event dispatch) with a tenth of them moving; and
// one big trigger holding N stayers, as the despawn sphere holds every enemy.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace wildkin {
namespace {

struct Counter : Component {
  static inline int64_t enters = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
};

void BM_TriggerPairs(benchmark::State& state) {
  Engine engine;
  Random::InitState(3);
  const int n = static_cast<int>(state.range(0));
  std::vector<Transform*> movers;
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("c");
    go->transform().SetPosition({Random::Range(-250.0f, 250.0f), 0.0f, Random::Range(-250.0f, 250.0f)});
    Collider* c = nullptr;
    if (i % 2 == 0) {
      auto* s = go->AddComponent<SphereCollider>();
      s->radius = 1.0f;
      c = s;
    } else {
      auto* b = go->AddComponent<BoxCollider>();
      b->size = glm::vec3(2.0f);
      c = b;
    }
    c->isTrigger = i % 5 == 0;
    if (i % 10 == 0) movers.push_back(&go->transform());
    if (i % 50 == 0) go->AddComponent<Counter>();
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Step(0.02f);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    for (size_t k = 0; k < movers.size(); ++k) {
      Transform* m = movers[k];
      m->SetPosition(m->position() + glm::vec3(std::sin(t + static_cast<float>(k)) * 0.2f, 0.0f, 0.1f));
    }
    world.Step(0.02f);
  }
  state.counters["pairs"] = static_cast<double>(world.pairCount());
}
BENCHMARK(BM_TriggerPairs)->Name("trigger_pairs")->Arg(10000)->Unit(benchmark::kMicrosecond);

// Hears every stay, and like the spawn system looks only at the tag.
struct StayWatcher : Component {
  static inline int64_t tagged = 0;
  void OnTriggerStay(Collider& other) override { tagged += other.CompareTag("Enemy") ? 1 : 0; }
};
// What a stayer carries besides its collider; none hears a trigger message.
struct Busy : Component {
  float value = 0.0f;
};
struct Idle : Component {};

// One step with N stayers inside one big listening trigger, standing still
// (range 1 = 0) or each moved a little before every step (1).
void BM_TriggerStayers(benchmark::State& state) {
  Engine engine;
  Random::InitState(5);
  const int n = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  const float half = std::sqrt(static_cast<float>(n)) * 4.0f;
  GameObject* zone = GameObject::Create("Zone");
  auto* sphere = zone->AddComponent<SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = half * 2.0f;
  zone->AddComponent<StayWatcher>();
  std::vector<Transform*> stayers;
  for (int i = 0; i < n; ++i) {
    GameObject* go = GameObject::Create("Stayer");
    go->SetTag("Enemy");
    go->transform().SetPosition({Random::Range(-half, half), 1.0f, Random::Range(-half, half)});
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    go->AddComponent<Busy>();
    go->AddComponent<Idle>();
    stayers.push_back(&go->transform());
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  world.Step(0.02f);
  float t = 0.0f;
  for (auto _ : state) {
    t += 0.02f;
    if (moving)
      for (size_t k = 0; k < stayers.size(); ++k) {
        Transform* m = stayers[k];
        m->SetPosition(m->position() + glm::vec3(std::sin(t + static_cast<float>(k)) * 0.01f, 0.0f, 0.0f));
      }
    world.Step(0.02f);
  }
  state.counters["pairs"] = static_cast<double>(world.pairCount());
  // Nanoseconds as the library's "s" (see game_frame).
  const auto perStep = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
  state.counters["ns_per_stayer"] = benchmark::Counter(1e-9 * static_cast<double>(n), perStep);
}
BENCHMARK(BM_TriggerStayers)
    ->Name("trigger_stayers")
    ->ArgNames({"n", "moving"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wildkin
