/*
 * Checks the spatial hash, the shape overlap tests and the physics world's pair count against slow
 * answers or hand-worked geometry. For the hash, RandomItems builds a scene, each item's index
 * serves as its slot, and BruteForce and FromHash reduce both sides to ordered index pairs that
 * can be compared as sets. Item holds the expected state, so a test that moves, removes or
 * re-roles something must change both the Item and the hash before comparing again. The later
 * tests use shape tables and a live engine instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/collision_shape.h"
#include "platform/physics/spatial_hash.h"
#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// The test's own record of one slot in the hash. A pair counts only if at least one of its two
// items is a querier.
struct Item {
  Bounds bounds;
  bool querier;
  // Cleared when the slot is removed from the hash, so BruteForce skips it while the indices of
  // the other items stay put.
  bool live = true;
};

// Returns n + 1 items, the oversized one last, at index n. Heights are squeezed to a fifth of the
// horizontal spread, so centres lie within 8 of zero vertically and 40 horizontally. About three
// in ten are queriers; the oversized item is not.
std::vector<Item> RandomItems(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> pos(-40.0f, 40.0f), size(0.1f, 9.0f), coin(0.0f, 1.0f);
  std::vector<Item> items;
  for (int i = 0; i < n; ++i)
    items.push_back({Bounds({pos(rng), pos(rng) * 0.2f, pos(rng)}, {size(rng), size(rng), size(rng)}), coin(rng) < 0.3f});
  // One item far too big for the grid, as a terrain is.
  items.push_back({Bounds(glm::vec3(0.0f), glm::vec3(500.0f, 2.0f, 500.0f)), false});
  return items;
}

// Tries each pair once with a < b, so the keys come out in the same smaller-first order that
// FromHash produces. Two items that touch but are both non-queriers are left out on purpose.
PairSet BruteForce(const std::vector<Item>& items) {
  PairSet out;
  for (uint32_t a = 0; a < items.size(); ++a)
    for (uint32_t b = a + 1; b < items.size(); ++b)
      if (items[a].live && items[b].live && (items[a].querier || items[b].querier) &&
          items[a].bounds.Intersects(items[b].bounds))
        out.insert({a, b});
  return out;
}

// Pairs the hash offers whose bounds meet, checking none comes twice.
PairSet FromHash(SpatialHash& hash, const std::vector<Item>& items) {
  PairSet out;
  // The callback receives the querier first. When both items are queriers the pair could come from
  // either side, so the key is sorted before it is checked for repeats.
  hash.ForEachPair([&](uint32_t q, uint32_t o) {
    EXPECT_TRUE(items[q].querier);
    const auto key = std::minmax(q, o);
    // The hash may offer neighbours that do not touch, so these are dropped rather than counted as
    // errors. The check for repeats therefore covers touching pairs only.
    if (!items[q].bounds.Intersects(items[o].bounds)) return;
    EXPECT_TRUE(out.insert({key.first, key.second}).second) << "pair " << q << "-" << o << " offered twice";
  });
  return out;
}

// Runs one hash through placing, moving, removing, sweeping and resizing, and compares the whole
// pair set after each stage. Later stages build on the state left by earlier ones, so their order
// matters.
TEST(SpatialHash, OffersEveryTouchingPairWithAQuerierExactlyOnce) {
  for (float heightScale : {1.0f, 4.0f}) {
    SCOPED_TRACE(heightScale);
    std::vector<Item> items = RandomItems(400, 7);
    SpatialHash hash(4.0f, heightScale);
    for (uint32_t i = 0; i < items.size(); ++i) hash.Place(i, items[i].bounds, items[i].querier, i + 1);
    EXPECT_EQ(FromHash(hash, items), BruteForce(items));

    // Move a third, drop a few, and change who queries: still exact.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> step(-6.0f, 6.0f);
    // Placing a slot that is already in the hash must replace its old bounds and role. Index 400,
    // the oversized item, is not a multiple of 3 and so stays where it is.
    for (uint32_t i = 0; i < items.size(); i += 3) {
      items[i].bounds.center += glm::vec3(step(rng), 0.0f, step(rng));
      items[i].querier = !items[i].querier;
      hash.Place(i, items[i].bounds, items[i].querier, i + 1);
    }
    // Takes out slots 5, 55 and so on up to 355. Some, such as 255, were also moved just above, so
    // removal has to work from the latest placement.
    for (uint32_t i = 5; i < items.size(); i += 50) {
      hash.Remove(i);
      items[i].live = false;
    }
    EXPECT_EQ(FromHash(hash, items), BruteForce(items));

    // A long wander leaves thousands of empty cells behind, which the hash
    // sweeps away at the start of its next pass; what is left still pairs exactly.
    items[1].bounds.extents = glm::vec3(0.5f);
    // Each step is 4 units, one cell width, so the box keeps entering new cells. At z = 300 it is
    // beyond the oversized item, which ends at z = 250. Slot 1 was neither moved nor removed
    // above, so it is still live.
    for (int k = 0; k < 3000; ++k) {
      items[1].bounds.center = glm::vec3(-500.0f + static_cast<float>(k) * 4.0f, 0.0f, 300.0f);
      hash.Place(1, items[1].bounds, items[1].querier, 2);
    }
    items[1].bounds.center = glm::vec3(0.0f);
    hash.Place(1, items[1].bounds, items[1].querier, 2);
    // Must be read before FromHash, because the pass inside it does the sweeping.
    const size_t cellsBefore = hash.cellCount();
    EXPECT_EQ(FromHash(hash, items), BruteForce(items));
    // Adding to the smaller count avoids an unsigned subtraction, which would wrap to a huge
    // number if the count had grown.
    EXPECT_LT(hash.cellCount() + 2500, cellsBefore);

    // After the change of cell size every live item is placed again. Removed ones are skipped, or
    // they would come back into the hash while BruteForce still leaves them out.
    hash.SetCellSize(2.5f);
    for (uint32_t i = 0; i < items.size(); ++i)
      if (items[i].live) hash.Place(i, items[i].bounds, items[i].querier, i + 1);
    EXPECT_EQ(FromHash(hash, items), BruteForce(items));
  }
}

// Nothing is placed as a querier here, yet box and ray queries must still find the items. The
// checks go one way: extra candidates are allowed, but a missing or repeated one fails.
TEST(SpatialHash, BoxAndRayQueriesReachEveryCandidate) {
  const std::vector<Item> items = RandomItems(300, 3);
  SpatialHash hash(4.0f, 4.0f);
  for (uint32_t i = 0; i < items.size(); ++i) hash.Place(i, items[i].bounds, false, i + 1);

  // Centre and full size: the box spans x from -3 to 9, y from -2 to 2 and z from -8.5 to -1.5.
  const Bounds box(glm::vec3(3, 0, -5), glm::vec3(12, 4, 7));
  std::set<uint32_t> seen;
  hash.Query(box, [&](uint32_t s) { EXPECT_TRUE(seen.insert(s).second) << "visited twice"; });
  for (uint32_t i = 0; i < items.size(); ++i) {
    if (items[i].bounds.Intersects(box)) {
      EXPECT_TRUE(seen.contains(i)) << i;
    }
  }

  // Starts outside the scattered centres and crosses them diagonally, climbing only 0.01 for each
  // unit of x.
  const glm::vec3 origin(-60, 1, -50), dir = glm::normalize(glm::vec3(1, 0.01f, 0.9f));
  std::set<uint32_t> alongRay;
  // The callback never lowers the limit, so no item along the ray may be left out for being too
  // far away.
  float limit = std::numeric_limits<float>::infinity();
  hash.QueryRay(origin, dir, limit, [&](uint32_t s) { EXPECT_TRUE(alongRay.insert(s).second); });
  for (uint32_t i = 0; i < items.size(); ++i) {
    float t = 0.0f;
    if (items[i].bounds.IntersectRay(origin, dir, t)) {
      EXPECT_TRUE(alongRay.contains(i)) << i;
    }
  }
}

TEST(CollisionShapes, OverlapTestsMatchTheGeometry) {
  using S = CollisionShape;
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  const glm::quat none(1, 0, 0, 0);
  const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
  const glm::quat aboutX = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
  const glm::quat aboutZ = turned;
  struct Case {
    const char* name;
    S a, b;
    bool overlap;
  };
  // Boxes take half extents, and exact contact counts as overlap. Most cases sit just either side
  // of a limit. A sphere at (1.5, 1.5) is 0.71 from the corner (1, 1), within its radius of 0.8;
  // at (1.7, 1.7) it is 0.99 away, beyond 0.9. The crossed ridges each reach sqrt(2), so they part
  // at a centre distance of about 2.83, between 2.73 and 2.93.
  const Case cases[] = {
      {"spheres apart", S::Sphere({0, 0, 0}, 1), S::Sphere({2.1f, 0, 0}, 1), false},
      {"spheres touching", S::Sphere({0, 0, 0}, 1), S::Sphere({2.0f, 0, 0}, 1), true},
      {"sphere near box corner", S::Sphere({1.5f, 1.5f, 0}, 0.8f), S::Box({0, 0, 0}, none, {1, 1, 1}), true},
      {"sphere off box corner", S::Sphere({1.7f, 1.7f, 0}, 0.9f), S::Box({0, 0, 0}, none, {1, 1, 1}), false},
      {"sphere inside box", S::Sphere({0.1f, 0, 0}, 0.1f), S::Box({0, 0, 0}, none, {1, 1, 1}), true},
      {"sphere by capsule middle", S::Sphere({0, 0, 1.9f}, 1), S::Capsule({-5, 0, 0}, {5, 0, 0}, 1), true},
      {"capsules crossed apart", S::Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f), S::Capsule({0, -5, 1.1f}, {0, 5, 1.1f}, 0.5f),
       false},
      {"capsules crossed touching", S::Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f),
       S::Capsule({0, -5, 0.9f}, {0, 5, 0.9f}, 0.5f), true},
      {"capsule through box", S::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), S::Box({0, 0, 0}, none, {1, 1, 1}), true},
      {"capsule past box edge", S::Capsule({-5, 1.5f, 1.5f}, {5, 1.5f, 1.5f}, 0.6f), S::Box({0, 0, 0}, none, {1, 1, 1}),
       false},
      {"capsule at box edge", S::Capsule({-5, 1.4f, 1.4f}, {5, 1.4f, 1.4f}, 0.6f), S::Box({0, 0, 0}, none, {1, 1, 1}),
       true},
      {"boxes face to face", S::Box({0, 0, 0}, none, {1, 1, 1}), S::Box({1.9f, 0, 0}, none, {1, 1, 1}), true},
      {"boxes apart", S::Box({0, 0, 0}, none, {1, 1, 1}), S::Box({2.1f, 0, 0}, none, {1, 1, 1}), false},
      // The turned box reaches sqrt(2) along x, so a face at 2.3 is out and 2.4 is in.
      {"turned box corner in", S::Box({0, 0, 0}, turned, {1, 1, 1}), S::Box({2.3f, 0, 0}, none, {1, 1, 1}), true},
      {"turned box corner out", S::Box({0, 0, 0}, turned, {1, 1, 1}), S::Box({2.5f, 0, 0}, none, {1, 1, 1}), false},
      // A ridge along x under a ridge along z: no face axis separates them,
      // only the axis across both edges.
      {"crossed ridges apart", S::Box({0, 0, 0}, aboutX, {1, 1, 1}), S::Box({0, 2.93f, 0}, aboutZ, {1, 1, 1}), false},
      {"crossed ridges touching", S::Box({0, 0, 0}, aboutX, {1, 1, 1}), S::Box({0, 2.73f, 0}, aboutZ, {1, 1, 1}),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap);
    // Asked again with the shapes swapped, since the answer must not depend on which kind comes
    // first.
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap);
  }
}

TEST(CollisionShapes, ClosestPointStaysInsideOrLandsOnTheSurface) {
  Engine engine;
  GameObject* go = test::Place("Crate", {1, 2, 3});
  // The crate spans x from 0 to 2, y from 1 to 3 and z from 2 to 4. A point inside must come back
  // unchanged, hence the exact comparison, while (5, 2, 3) is pulled to the face at x = 2.
  auto* box = test::AddBox(go, {2, 2, 2});
  EXPECT_EQ(box->ClosestPoint({1.5f, 2, 3}), glm::vec3(1.5f, 2, 3));
  EXPECT_NEAR(glm::distance(box->ClosestPoint({5, 2, 3}), glm::vec3(2, 2, 3)), 0.0f, 1e-5f);
  auto* ball = test::AddSphere(test::Place("Ball", {0, 0, 0}), 2.0f);
  EXPECT_NEAR(glm::distance(ball->ClosestPoint({0, 10, 0}), glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
  const Bounds b = ball->bounds();
  EXPECT_EQ(b.min(), glm::vec3(-2.0f));
  EXPECT_EQ(b.max(), glm::vec3(2.0f));
}

TEST(PhysicsWorldPairs, ManyMovingTriggersPairExactlyAsBruteForceSays) {
  Engine engine;
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-60.0f, 60.0f), radius(0.2f, 3.0f), coin(0.0f, 1.0f);
  std::vector<SphereCollider*> spheres;
  for (int i = 0; i < 1500; ++i) {
    GameObject* go = test::Place("S", {pos(rng), pos(rng) * 0.1f, pos(rng)});
    spheres.push_back(test::AddSphere(go, radius(rng), coin(rng) < 0.2f));
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  auto bruteForce = [&] {
    size_t n = 0;
    for (size_t a = 0; a < spheres.size(); ++a)
      for (size_t b = a + 1; b < spheres.size(); ++b) {
        const SphereCollider* x = spheres[a];
        const SphereCollider* y = spheres[b];
        // Two solid colliders with no trigger between them are not expected among the world's
        // pairs, so at least one must be a trigger.
        if (!x->isTrigger && !y->isTrigger) continue;
        // The contact offset widens the reach: radii of 1 and 2 pair at a distance of 3 plus the
        // offset. Without it, spheres in that thin band would make the counts differ.
        const float reach = x->radius + y->radius + Physics::defaultContactOffset;
        if (glm::distance(x->transform().position(), y->transform().position()) <= reach) ++n;
      }
    return n;
  };
  for (int round = 0; round < 3; ++round) {
    // The step must come before the count, as the spheres were moved after the previous one. Each
    // round shifts them by up to 3 units in x and z, so pairs both form and break.
    world.Step(0.02f);
    EXPECT_EQ(world.pairCount(), bruteForce()) << "round " << round;
    for (SphereCollider* s : spheres)
      s->transform().SetPosition(s->transform().position() + glm::vec3(pos(rng), 0.0f, pos(rng)) * 0.05f);
  }
}

}  // namespace
}  // namespace wildkin
