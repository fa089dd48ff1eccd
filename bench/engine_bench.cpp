// Object-model costs: per-frame component updates, waiting routines and tag
// searches at the sizes the game reaches and beyond.

#include <benchmark/benchmark.h>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

struct Spinner : Component {
  float angle = 0.0f;
  // Writes the transform as well as a plain field, so each update also pays for a position change.
  void Update() override {
    angle += 90.0f * Time::deltaTime;
    transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.0f, 0.0f, Time::deltaTime));
  }
};

void BM_ComponentUpdates(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("s")->AddComponent<Spinner>();
  // Untimed first step, so one-time start-up work on the new components stays out of the figure.
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  // Inverted rate: elapsed time / (iterations * n). With n = 10,000, a 1 ms step gives 100 ns per
  // component.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentUpdates)->Name("component_updates")->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Sleeper : Component {
  // At 1/60 s a step this wait spans about 6e10 steps, so the loop times routines that stay
  // suspended.
  Routine Sleep() { co_await WaitForSeconds(1e9f); }
};

void BM_WaitingRoutines(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  auto* host = GameObject::Create("host")->AddComponent<Sleeper>();
  for (int i = 0; i < n; ++i) host->StartRoutine(host->Sleep());
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["routines"] = static_cast<double>(engine.routines().size());
}
BENCHMARK(BM_WaitingRoutines)->Name("waiting_routines")->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_FindGameObjectsWithTag(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* go = GameObject::Create("o");
    // Every tenth object matches: 10,000 objects give 1,000 hits spread evenly among the misses.
    go->SetTag(i % 10 == 0 ? "Enemy" : "Props");
  }
  // Declared outside the loop so its storage can be reused between searches.
  std::vector<GameObject*> found;
  for (auto _ : state) {
    GameObject::FindGameObjectsWithTag("Enemy", found);
    // Keeps the compiler from discarding the otherwise unread result.
    benchmark::DoNotOptimize(found.data());
  }
  state.counters["found"] = static_cast<double>(found.size());
}
BENCHMARK(BM_FindGameObjectsWithTag)->Name("find_game_objects_with_tag")->Arg(10000);

}  // namespace
}  // namespace wildkin
