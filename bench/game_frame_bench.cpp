// One frame of the game scene (bench/game_frame_scene.h) at 100, 1,000 and
// 10,000 enemies, per frame and per enemy.

#include <benchmark/benchmark.h>

#include "bench/game_frame_scene.h"

namespace wildkin {
namespace {

using game_frame::kFrame;
using game_frame::kTimedFrames;
using game_frame::Scene;

void BM_GameFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Log::RemoveAllSinks();  // per-object content warnings are not the workload
  {
    Scene scene(n);
    if (scene.PooledEnemies() != n) {
      Log::ResetToStderr();
      state.SkipWithError("the population is not what the benchmark set up");
      return;
    }
    for (auto _ : state) scene.engine.Step(kFrame);
    state.counters["enemies"] = scene.PooledEnemies();
    // Inverted rates over the timed loop: seconds per frame (per enemy) scaled
    // to nanoseconds, on the same time base as the CPU column. The console adds
    // the library's "s" to inverted rates: "1.8ks" there is 1,800 ns.
    const auto perFrame = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["ns_per_frame"] = benchmark::Counter(1e-9, perFrame);
    state.counters["ns_per_enemy"] = benchmark::Counter(1e-9 * static_cast<double>(n), perFrame);
  }
  Log::ResetToStderr();
}

BENCHMARK(BM_GameFrame)
    ->Name("game_frame")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wildkin
