/*
 * Checks that searching a set of solids gathered once around an area gives the same contact as
 * asking the physics world afresh. BuildYard fills a world, FreshContacts provides the reference
 * answer, and random upright capsules are put to both. NearbySolids is used in a fixed order:
 * Gather an area, ask Covers whether the capsule's reach lies inside it, and only then Search. The
 * second test pins down how strict Covers is.
 */
#include "platform/physics/nearby_solids.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Place;

// One solid the capsule cuts into: the parameter of the nearest point on its segment, and how far
// the radius reaches past the solid's surface.
struct Contact {
  Collider* collider = nullptr;
  float u = 0.0f;
  float depth = 0.0f;
};

// What a fresh query over the reach finds: every contact in the walk's order.
std::vector<Contact> FreshContacts(PhysicsWorld& world, const Bounds& reach, const glm::vec3& a, const glm::vec3& b,
                                   float r) {
  std::vector<Contact> found;
  world.ForEachNear(reach, [&](Collider& other, const CollisionShape& shape) {
    // Triggers are left out here just as the filter given to Gather leaves them out; the two must
    // agree or the answers could differ.
    if (other.isTrigger) return;
    float d = 0.0f;
    const float u = NearestOnSegment(shape, a, b, d);
    // Strictly less, so a solid that is only touched is no contact and each depth is above zero.
    // With r = 0.5 and d = 0.3 the depth is 0.2.
    if (d < r) found.push_back({&other, u, r - d});
  });
  return found;
}

// A cluttered yard: solids of every kind, some rotated, some triggers, and
// pairs of identical solids in one place, whose contacts are equally deep.
void BuildYard(std::mt19937& rng) {
  std::uniform_real_distribution<float> at(-6.0f, 6.0f), size(0.3f, 2.5f), angle(0.0f, 180.0f);
  for (int i = 0; i < 40; ++i) {
    GameObject* go = Place("Solid" + std::to_string(i), {at(rng), at(rng) * 0.3f, at(rng)});
    // Ten each of turned boxes, spheres, capsules and trigger boxes; the triggers must never show
    // up as contacts.
    switch (i % 4) {
      case 0:
        AddBox(go, {size(rng), size(rng), size(rng)});
        go->transform().SetEulerAngles({0.0f, angle(rng), 0.0f});
        break;
      case 1:
        AddSphere(go, size(rng) * 0.5f);
        break;
      case 2: {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = size(rng) * 0.3f;
        c->height = size(rng) * 2.0f;
        break;
      }
      case 3:
        AddBox(go, {size(rng), size(rng), size(rng)}, true);
        break;
    }
  }
  // Both boxes of a twin have the same centre and size, so a capsule cutting into one cuts equally
  // deep into the other. That is what produces ties.
  for (int i = 0; i < 6; ++i) {
    const glm::vec3 p(at(rng), 0.0f, at(rng));
    const glm::vec3 s(size(rng), size(rng), size(rng));
    AddBox(Place("Twin" + std::to_string(i) + "a", p), s);
    AddBox(Place("Twin" + std::to_string(i) + "b", p), s);
  }
}

// Searching the kept solids gives the fresh query's answer bit for bit (its
// first deepest contact), and gives up exactly when the deepest is shared.
TEST(NearbySolids, SearchFindsTheFreshQuerysContactOrReportsATie) {
  int ones = 0, ties = 0, nones = 0;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    Engine engine;
    std::mt19937 rng(seed);
    BuildYard(rng);
    PhysicsWorld& world = PhysicsWorld::Get();
    std::uniform_real_distribution<float> at(-6.0f, 6.0f), margin(0.0f, 1.5f), radius(0.2f, 1.0f);
    // Made anew for each seed, after the engine, because the candidates it keeps point at
    // colliders of that engine's world.
    NearbySolids near;
    for (int probe = 0; probe < 400; ++probe) {
      const float r = radius(rng);
      const glm::vec3 c(at(rng), at(rng) * 0.3f, at(rng));
      const glm::vec3 a = c - glm::vec3(0, 0.5f, 0), b = c + glm::vec3(0, 0.5f, 0);
      // Slightly wider than the capsule itself, by a millimetre on the radius.
      const Bounds reach = ShapeBounds(CollisionShape::Capsule(a, b, r + 1e-3f));
      // An area around a nearby placement, as a move's earlier round left it.
      const glm::vec3 shift = glm::vec3(at(rng), at(rng), at(rng)) * 0.02f;
      // The margin adds up to 1.5 to the full size, so at most 0.75 a side, while the shift moves
      // the centre by up to 0.12 on each axis. With a small margin the reach can therefore stick
      // out of the area.
      Bounds area(reach.center + shift, reach.size() + glm::vec3(margin(rng)));
      // Even probes always gather. Odd ones keep the earlier set when it still covers the new
      // reach, so searches of an area gathered for another probe are tested too.
      if (probe % 2 == 0 || !near.Covers(reach)) {
        near.Gather(world, area, [](Collider& other) { return !other.isTrigger; });
        // Search is only asked about reaches that are covered, so a probe whose shifted area
        // misses part of its reach is skipped.
        if (!near.Covers(reach)) continue;
      }

      const std::vector<Contact> fresh = FreshContacts(world, reach, a, b, r);
      size_t deepest = 0;
      int shared = 0;
      // Finds the first of the deepest contacts and counts how many share that depth. The first
      // entry meets itself and sets the count to 1. Depths 0.1, 0.3, 0.3 give index 1 and a count
      // of 2, which calls for a tie.
      for (size_t i = 0; i < fresh.size(); ++i) {
        if (fresh[i].depth > fresh[deepest].depth) {
          deepest = i;
          shared = 1;
        } else if (fresh[i].depth == fresh[deepest].depth) {
          ++shared;
        }
      }
      NearbySolids::Deepest got;
      switch (near.Search(reach, a, b, r, got)) {
        case NearbySolids::Found::None:
          ++nones;
          EXPECT_TRUE(fresh.empty()) << "seed " << seed << " probe " << probe;
          break;
        case NearbySolids::Found::One:
          ++ones;
          // An assertion that stops the test, since fresh[deepest] below would read past the end
          // of an empty list.
          ASSERT_FALSE(fresh.empty()) << "seed " << seed << " probe " << probe;
          EXPECT_EQ(shared, 1) << "a shared deepest contact must be a tie";
          EXPECT_EQ(got.candidate->collider, fresh[deepest].collider);
          // Compared as bits, so there is no tolerance and even 0 and -0 would count as different.
          EXPECT_EQ(std::bit_cast<uint32_t>(got.segmentParam), std::bit_cast<uint32_t>(fresh[deepest].u));
          EXPECT_EQ(std::bit_cast<uint32_t>(got.depth), std::bit_cast<uint32_t>(fresh[deepest].depth));
          break;
        case NearbySolids::Found::Tie:
          ++ties;
          EXPECT_GE(shared, 2) << "seed " << seed << " probe " << probe << ": gave up on a unique contact";
          break;
      }
    }
  }
  // The yard exercises every answer.
  EXPECT_GT(ones, 100);
  // Guards against a yard in which one of the three answers never comes up, which would let its
  // checks pass without running.
  EXPECT_GT(ties, 0);
  EXPECT_GT(nones, 100);
}

TEST(NearbySolids, CoversOnlyReachesInsideTheAreaWithRoomToSpare) {
  Engine engine;
  NearbySolids near;
  // Centre and full size: x and z run from 9 to 11, and y from -2 to 2.
  const Bounds area({10, 0, 10}, {2, 4, 2});
  const Bounds inside({10, 0.5f, 10}, {1, 2, 1});
  EXPECT_FALSE(near.Covers(inside)) << "nothing gathered yet";
  // The world holds no colliders, so what is covered depends on the area gathered and not on
  // finding anything in it.
  near.Gather(PhysicsWorld::Get(), area, [](Collider&) { return true; });
  struct Case {
    const char* what;
    Bounds reach;
    bool covered;
  };
  // Room to spare is needed on every side. The flush case ends at 10.5 + 0.5 = 11, exactly on the
  // area's edge, and is refused; a size smaller by 0.01 leaves 0.005 a side and is enough.
  const Case cases[] = {
      {"well inside", inside, true},
      {"the area itself", area, false},
      {"flush with a side", Bounds({10.5f, 0, 10}, {1, 2, 1}), false},
      {"five millimetres inside every side", Bounds({10, 0, 10}, {1.99f, 3.99f, 1.99f}), true},
      {"sticking out below", Bounds({10, -1.5f, 10}, {1, 2, 1}), false},
      {"elsewhere", Bounds({20, 0, 10}, {1, 2, 1}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(near.Covers(c.reach), c.covered) << c.what;
  near.Clear();
  EXPECT_FALSE(near.Covers(inside)) << "cleared";
}

}  // namespace
}  // namespace wildkin
