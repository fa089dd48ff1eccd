// Trigger pair finding among many colliders: one physics step (bodies, sync,
// broadphase, narrow phase, event dispatch) with a tenth of them moving.

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace wildkin
