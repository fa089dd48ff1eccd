// The chase workload: N enemies each frame step toward the nearest of 8
// moving targets within 15 units. Run once through the engine's ordinary
// frame loop (one component per enemy) and once as a plain struct-of-arrays
// loop; both share the arithmetic, so the difference is the object model.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

constexpr int kFrames = 600;
constexpr int kTargets = 8;
constexpr float kStep = 4.0f / 60.0f;
constexpr float kRange2 = 225.0f;
constexpr std::array<float, kTargets> kCX = {-60, -20, 20, 60, -60, -20, 20, 60};
constexpr std::array<float, kTargets> kCZ = {-30, -30, -30, -30, 30, 30, 30, 30};

struct Start {
  float x, z;
};

std::vector<Start> Placements(int n) {
  std::vector<Start> out;
  uint64_t s = 12345;
  auto next = [&] {
    s = (s * 1103515245u + 12345u) % (1u << 31);
    return static_cast<float>(s % 20000) / 100.0f - 100.0f;
  };
  for (int i = 0; i < n; ++i) {
    const float x = next();
    const float z = next();
    out.push_back({x, z});
  }
  return out;
}

void TargetPositions(int frame, std::array<float, kTargets>& tx, std::array<float, kTargets>& tz) {
  for (int j = 0; j < kTargets; ++j) {
    const float a = 0.005f * static_cast<float>(frame) + 0.7f * static_cast<float>(j);
    tx[j] = kCX[j] + 10.0f * std::cos(a);
    tz[j] = kCZ[j] + 10.0f * std::sin(a);
  }
}

// One enemy's step; `target(j)` gives target j's (x, z). Returns whether it moved.
template <class TargetAt>
inline bool ChaseStep(float& x, float& z, TargetAt target) {
  int best = -1;
  float bestD2 = kRange2, bx = 0, bz = 0;
  for (int j = 0; j < kTargets; ++j) {
    const auto [txj, tzj] = target(j);
    const float dx = txj - x, dz = tzj - z;
    const float d2 = dx * dx + dz * dz;
    // Selects without branching: which target wins is data-dependent and
    // would otherwise be a stream of mispredictions in both variants.
    const bool closer = d2 < bestD2;
    bestD2 = closer ? d2 : bestD2;
    best = closer ? j : best;
    bx = closer ? txj : bx;
    bz = closer ? tzj : bz;
  }
  if (best < 0) return false;
  if (bestD2 <= kStep * kStep) {
    x = bx;
    z = bz;
  } else {
    const float inv = kStep / std::sqrt(bestD2);
    x += (bx - x) * inv;
    z += (bz - z) * inv;
  }
  return true;
}

struct Result {
  double checksum = 0;
  int64_t moves = 0;
};

// ---- reference: struct of arrays ----

Result RunReference(const std::vector<Start>& starts) {
  std::vector<float> x(starts.size()), z(starts.size());
  for (size_t i = 0; i < starts.size(); ++i) {
    x[i] = starts[i].x;
    z[i] = starts[i].z;
  }
  std::array<float, kTargets> tx{}, tz{};
  Result r;
  for (int f = 0; f < kFrames; ++f) {
    TargetPositions(f, tx, tz);
    for (size_t i = 0; i < x.size(); ++i)
      r.moves += ChaseStep(x[i], z[i], [&](int j) { return std::pair(tx[j], tz[j]); });
  }
  for (size_t i = 0; i < x.size(); ++i) r.checksum += static_cast<double>(x[i]) + 2.0 * static_cast<double>(z[i]);
  return r;
}

// ---- engine: one component per enemy, targets are scene objects ----

struct ChaseWorld {
  std::array<Transform*, kTargets> targets{};
  std::array<float, kTargets> tx{}, tz{};
  int frame = 0;
  int64_t moves = 0;
};
ChaseWorld* gWorld = nullptr;

// Created first, so its pool updates before the enemies' each frame.
struct TargetDriver : Component {
  void Update() override {
    TargetPositions(gWorld->frame++, gWorld->tx, gWorld->tz);
    for (int j = 0; j < kTargets; ++j) gWorld->targets[j]->SetPosition({gWorld->tx[j], 0.0f, gWorld->tz[j]});
  }
};

struct Chaser final : Component {
  void Update() override {
    const auto& targets = gWorld->targets;
    Transform& self = transform();
    glm::vec3 p = self.position();
    if (ChaseStep(p.x, p.z, [&](int j) {
          const glm::vec3& t = targets[j]->position();
          return std::pair(t.x, t.z);
        })) {
      self.SetPosition(p);
      ++gWorld->moves;
    }
  }
};

Result RunEngine(Engine& engine, const std::vector<Start>& starts, std::vector<Transform*>& enemies) {
  for (int f = 0; f < kFrames; ++f) engine.Step(1.0f / 60.0f);
  Result r;
  r.moves = gWorld->moves;
  for (Transform* t : enemies) {
    const glm::vec3 p = t->position();
    r.checksum += static_cast<double>(p.x) + 2.0 * static_cast<double>(p.z);
  }
  (void)starts;
  return r;
}

void Report(benchmark::State& state, const Result& r, int n) {
  state.counters["checksum"] = r.checksum;
  state.counters["moves"] = static_cast<double>(r.moves);
  state.counters["ns_per_enemy_frame"] = benchmark::Counter(
      static_cast<double>(n) * kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ChaseReference(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto starts = Placements(n);
  Result r;
  for (auto _ : state) {
    r = RunReference(starts);
    benchmark::DoNotOptimize(r);
  }
  Report(state, r, n);
}

void BM_ChaseEngine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto starts = Placements(n);
  const Result expected = RunReference(starts);
  Result r;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Engine engine;
      ChaseWorld world;
      gWorld = &world;
      GameObject::Create("targets")->AddComponent<TargetDriver>();
      for (int j = 0; j < kTargets; ++j) world.targets[j] = &GameObject::Create("target")->transform();
      std::vector<Transform*> enemies;
      enemies.reserve(starts.size());
      for (const Start& s : starts) {
        GameObject* go = GameObject::Create("enemy");
        go->SetTag("Enemy");
        go->transform().SetPosition({s.x, 0.0f, s.z});
        go->AddComponent<Chaser>();
        enemies.push_back(&go->transform());
      }
      // Starts run in the first frame; the workload's frame 0 is that frame.
      state.ResumeTiming();
      r = RunEngine(engine, starts, enemies);
      state.PauseTiming();
      gWorld = nullptr;
    }
    state.ResumeTiming();
  }
  if (r.moves != expected.moves || r.checksum != expected.checksum) {
    state.SkipWithError("engine and reference disagree");
  }
  Report(state, r, n);
}

BENCHMARK(BM_ChaseReference)->Name("chase_reference")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChaseEngine)->Name("chase_engine")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wildkin

BENCHMARK_MAIN();
