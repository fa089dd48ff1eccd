// Pair finding that searches only the pairs of colliders that changed must
// give what a search of every pair gives: the same pairs, hence the same
// events in the same order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/spatial_hash.h"
#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::ContactLog;
using test::Place;

using OrderedPairs = std::vector<std::pair<uint32_t, uint32_t>>;

OrderedPairs Sorted(OrderedPairs v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(SpatialHash, PairsWithAMovedItemAreTheFullWalksPairsThatHaveOne) {
  struct Case {
    const char* name;
    float movedShare;
    bool bigQuerier;  // an item too big for the grid that queries, as a wide trigger does
  };
  const Case cases[] = {
      {"nothing moved", 0.0f, true},
      {"a few moved", 0.05f, true},
      {"half moved", 0.5f, false},
      {"half moved, big querier", 0.5f, true},
      {"everything moved", 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> pos(-40.0f, 40.0f), size(0.1f, 9.0f), coin(0.0f, 1.0f);
    SpatialHash hash(4.0f, 4.0f);
    const uint32_t n = 400;
    for (uint32_t i = 0; i < n; ++i)
      hash.Place(i, Bounds({pos(rng), pos(rng) * 0.2f, pos(rng)}, {size(rng), size(rng), size(rng)}),
                 coin(rng) < 0.3f, i + 1);
    // Two items kept out of the grid: a terrain-like one and, maybe, a querier.
    hash.Place(n, Bounds(glm::vec3(0.0f), glm::vec3(500.0f, 2.0f, 500.0f)), false, n + 1);
    hash.Place(n + 1, Bounds(glm::vec3(5.0f), glm::vec3(300.0f)), c.bigQuerier, n + 2);
    // Gone items may still be listed as moved.
    for (uint32_t i = 7; i < n; i += 40) hash.Remove(i);

    std::vector<uint32_t> movedSlots;
    std::vector<bool> moved(n + 2, false);
    for (uint32_t i = 0; i < n + 2; ++i)
      if (coin(rng) < c.movedShare || (i == n + 1 && c.movedShare > 0.0f)) {
        moved[i] = true;
        movedSlots.push_back(i);
      }
    std::shuffle(movedSlots.begin(), movedSlots.end(), rng);

    OrderedPairs expected, got;
    hash.ForEachPair([&](uint32_t q, uint32_t o) {
      if (moved[q] || moved[o]) expected.emplace_back(q, o);
    });
    hash.ForEachPairWithMoved(movedSlots, [&](uint32_t s) { return static_cast<bool>(moved[s]); },
                              [&](uint32_t q, uint32_t o) { got.emplace_back(q, o); });
    // Same pairs, each once, with the same querier first.
    EXPECT_EQ(Sorted(got), Sorted(expected));
    if (c.movedShare > 0.0f) {
      EXPECT_FALSE(expected.empty());
    }
  }
}

// A scene of still triggers, movers and a terrain, changed a little every
// step in every way a pair can depend on; the events heard, step by step.
std::vector<std::string> PlayChangingScene(bool searchEveryPair) {
  Engine engine;
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> pos(-30.0f, 30.0f), unit(0.0f, 1.0f);
  std::vector<ContactLog*> logs;
  auto logged = [&](GameObject* go) {
    logs.push_back(go->AddComponent<ContactLog>());
    return go;
  };
  // Ground of 80 m with a bump that wanders from sample to sample: its lowest
  // and highest points, and so its bounds, stay the same while it moves.
  GameObject* ground = Place("Ground", {-40.0f, 0.0f, -40.0f});
  auto* terrain = ground->AddComponent<Terrain>();
  terrain->SetSize(80.0f, 80.0f);
  auto bumpAt = [&](float bx) {
    terrain->SetHeightsFrom(161, 161, [bx](float x, float z) {
      const float d = std::hypot(x - bx, z - 40.0f);
      return d < 6.0f ? 3.0f * (1.0f - d / 6.0f) : 0.0f;
    });
  };
  bumpAt(10.0f);

  // Still triggers: boxes (some turned) and spheres, some on the ground where the bump passes.
  std::vector<Collider*> still;
  for (int i = 0; i < 40; ++i) {
    GameObject* go = logged(Place("Still" + std::to_string(i), {pos(rng), unit(rng) * 2.0f, pos(rng)}));
    if (i % 3 == 0) go->transform().SetRotation(glm::angleAxis(unit(rng) * 3.0f, glm::vec3(0, 1, 0)));
    if (i % 2 == 0)
      still.push_back(AddBox(go, {1.0f + unit(rng) * 8.0f, 1.0f + unit(rng) * 2.0f, 1.0f + unit(rng) * 3.0f}, true));
    else
      still.push_back(AddSphere(go, 0.5f + unit(rng) * 3.0f, true));
  }
  for (int i = 0; i < 6; ++i) {
    GameObject* go = logged(Place("Pad" + std::to_string(i), {-10.0f + 4.0f * static_cast<float>(i), 2.6f, 0.0f}));
    still.push_back(AddBox(go, {1.0f, 0.4f, 1.0f}, true));
  }
  // A heap of triggers that overlap each other and never move.
  std::vector<Collider*> heap;
  for (int i = 0; i < 5; ++i) {
    GameObject* go = logged(Place("Heap" + std::to_string(i), {20.0f + 0.3f * static_cast<float>(i), 1.0f, 20.0f}));
    heap.push_back(AddSphere(go, 1.0f, true));
  }
  // Movers: balls, capsules and a parent carrying a child box, some with bodies.
  std::vector<Collider*> movers;
  for (int i = 0; i < 30; ++i) {
    GameObject* go = logged(Place("Mover" + std::to_string(i), {pos(rng), 1.0f, pos(rng)}));
    if (i % 3 == 0) {
      auto* cap = go->AddComponent<CapsuleCollider>();
      cap->radius = 0.4f;
      cap->height = 2.0f;
      movers.push_back(cap);
    } else {
      movers.push_back(AddSphere(go, 0.3f + unit(rng)));
    }
    if (i % 5 == 0) {
      auto* body = go->AddComponent<Rigidbody>();
      body->isKinematic = i % 10 == 0;
      body->useGravity = false;
    }
  }
  GameObject* carrier = logged(Place("Carrier", {0.0f, 1.0f, 0.0f}));
  GameObject* carried = logged(Place("Carried", {2.0f, 1.0f, 0.0f}));
  carried->transform().SetParent(&carrier->transform());
  movers.push_back(AddBox(carried, glm::vec3(1.0f)));

  PhysicsWorld& world = PhysicsWorld::Get();
  std::vector<std::string> heard;
  for (int step = 0; step < 160; ++step) {
    // Most still colliders stay still; a few change a little each step.
    for (Collider* m : movers)
      if (unit(rng) < 0.6f)
        m->transform().SetPosition(m->transform().position() + glm::vec3(pos(rng), pos(rng) * 0.02f, pos(rng)) * 0.03f);
    carrier->transform().SetRotation(glm::angleAxis(0.05f * static_cast<float>(step), glm::vec3(0, 1, 0)));
    Collider* pick = still[static_cast<size_t>(rng() % still.size())];
    switch (rng() % 9) {
      case 0: pick->isTrigger = !pick->isTrigger; break;
      case 1:
        if (auto* s = dynamic_cast<SphereCollider*>(pick)) s->radius *= 1.3f;
        if (auto* b = dynamic_cast<BoxCollider*>(pick)) b->size.x *= 1.3f;
        break;
      case 2: pick->SetEnabled(!pick->enabled()); break;
      case 3: pick->gameObject().SetActive(!pick->gameObject().activeSelf()); break;
      case 4: {
        // Two of the heap, which stay where they overlap, or one and a mover.
        Collider* one = heap[rng() % heap.size()];
        Collider* other = unit(rng) < 0.7f ? heap[rng() % heap.size()] : movers[rng() % movers.size()];
        Physics::IgnoreCollision(one, other, unit(rng) < 0.5f);
        break;
      }
      case 5: pick->transform().SetLocalScale(glm::vec3(0.8f + unit(rng) * 0.6f)); break;
      case 6:
        if (auto* body = movers[0]->GetComponent<Rigidbody>()) body->SetEnabled(!body->enabled());
        break;
      case 7:
        if (!pick->GetComponent<Rigidbody>()) pick->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
        break;
      default: break;
    }
    if (step % 10 == 5) bumpAt(10.0f + static_cast<float>(step) * 0.3f);
    if (step == 120) Physics::defaultContactOffset = 0.5f;
    // A grid emptied and laid again at its own cell size has every collider
    // placed anew, so the step searches every pair.
    if (searchEveryPair) {
      const float cell = world.cellSize();
      world.SetCellSize(cell * 2.0f);
      world.SetCellSize(cell);
    }
    world.Step(0.02f);
    heard.push_back("step " + std::to_string(step) + " pairs " + std::to_string(world.pairCount()));
    for (ContactLog* log : logs)
      for (std::string& e : log->Take()) heard.push_back(log->name() + ": " + e);
  }
  Physics::defaultContactOffset = 0.01f;
  return heard;
}

TEST(PhysicsWorldPairs, SearchingOnlyChangedCollidersHearsWhatSearchingEveryPairHears) {
  const std::vector<std::string> everyPair = PlayChangingScene(true);
  const std::vector<std::string> changedOnly = PlayChangingScene(false);
  // The scene does something: entries and exits, the terrain's among them.
  auto count = [&](const std::string& what) {
    return std::count_if(everyPair.begin(), everyPair.end(),
                         [&](const std::string& e) { return e.find(what) != std::string::npos; });
  };
  EXPECT_GT(count("Exit "), 20);
  EXPECT_GT(count("Enter Ground"), 0);
  ASSERT_EQ(changedOnly.size(), everyPair.size());
  for (size_t i = 0; i < everyPair.size(); ++i) ASSERT_EQ(changedOnly[i], everyPair[i]) << "line " << i;
}

}  // namespace
}  // namespace wildkin
