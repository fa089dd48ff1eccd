// One frame of the shipped game scene ("GamePlay" from the content files) at
// 100, 1,000 and 10,000 enemies, per frame and per enemy, and with none (the
// scene's fixed cost). The scene and how it is set up: bench/gameplay_scene.h.
// Everything else (meters, bars, cameras, the minimap, the physics events,
// the quest controller) runs as in play while frames are timed.

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "bench/gameplay_scene.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/physics_world.h"

namespace wildkin {
namespace {

using bench::ContentFound;
using gameplay_frame::GamePlayScene;
using gameplay_frame::kTimedFrames;

void BM_GamePlayFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!ContentFound(state)) return;
  Log::RemoveAllSinks();  // content warnings are not the workload
  {
    GamePlayScene scene(n);
    if (!scene.error().empty()) {
      Log::ResetToStderr();
      state.SkipWithError(scene.error().c_str());
      return;
    }
    for (auto _ : state) scene.engine().Step(EngineSession::kFrameSeconds);
    state.counters["enemies"] = scene.PooledEnemies();
    state.counters["colliders"] = static_cast<double>(PhysicsWorld::Get().colliderCount());
    state.counters["pairs"] = static_cast<double>(PhysicsWorld::Get().pairCount());
    // As game_frame: inverted rates over the timed loop, in nanoseconds. At
    // N = 0 the frame is the scene's fixed cost and has no per-enemy figure.
    const auto perFrame = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["ns_per_frame"] = benchmark::Counter(1e-9, perFrame);
    if (n > 0) state.counters["ns_per_enemy"] = benchmark::Counter(1e-9 * static_cast<double>(n), perFrame);
  }
  Log::ResetToStderr();
}

BENCHMARK(BM_GamePlayFrame)
    ->Name("gameplay_frame")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wildkin
