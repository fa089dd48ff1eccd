/*
 * Checks 3D raycasts and sphere overlaps against hit points, distances and names worked out by
 * hand from the shapes. Apart from one call to RunFrames, scenes are queried without running a
 * frame, so a collider just added must be found by the very next query. Tests that go through
 * several scenes make an Engine inside their loop; the others take one from their fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Place;

// Pointer events are built on exactly these two; this fails to compile if either changes.
[[maybe_unused]] constexpr bool (*kPointerRaycast)(const glm::vec3&, const glm::vec3&, RaycastHit&, float, int) =
    &Physics::Raycast;
// A function pointer's type holds the parameter types but not the default arguments, so a changed
// default would still compile.
[[maybe_unused]] constexpr Collider2D* (*kPointerOverlap)(const glm::vec2&, int) = &Physics2D::OverlapPoint;

std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (const Collider* c : cs) out.push_back(c->name());
  return out;
}

class RaycastTest : public ::testing::Test {
 protected:
  Engine engine;
};

// A plain TEST without the fixture, because each case makes its own Engine and so starts with an
// empty scene.
TEST(RaycastShapes, ReportsPointNormalAndDistanceOnEachShape) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> build;
    glm::vec3 origin, direction;
    glm::vec3 point, normal;
    float distance;
  };
  const float c30 = std::cos(glm::radians(30.0f));
  // The capsules rely on default fields, a radius of 0.5 and a full height of 2. The side hit at x
  // = 0.5 is 4.5 from x = 5, at the very height where the straight side ends, and the lower tip at
  // y = -1 is 5 from y = -6. For the turned box 1 / cos 30 is 1.155, which leaves a distance of
  // 3.845.
  const Case cases[] = {
      {"sphere", [](GameObject* go) { AddSphere(go, 1.0f); }, {-5, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, 4.0f},
      {"scaled sphere", [](GameObject* go) { AddSphere(go, 1.0f); go->transform().SetLocalScale({1, 3, 2}); },
       {0, 10, 0}, {0, -1, 0}, {0, 3, 0}, {0, 1, 0}, 7.0f},
      {"box", [](GameObject* go) { AddBox(go, {2, 4, 2}); }, {0, 10, 0}, {0, -1, 0}, {0, 2, 0}, {0, 1, 0}, 8.0f},
      // Its -x face turns to face (-cos 30, 0, sin 30) and lies 1 / cos 30 out along the ray.
      {"box turned 30 degrees", [](GameObject* go) { AddBox(go, {2, 2, 2}); go->transform().SetEulerAngles({0, 30, 0}); },
       {-5, 0, 0}, {1, 0, 0}, {-1.0f / c30, 0, 0}, {-c30, 0, 0.5f}, 5.0f - 1.0f / c30},
      {"capsule side", [](GameObject* go) { go->AddComponent<CapsuleCollider>(); }, {5, 0.5f, 0}, {-1, 0, 0},
       {0.5f, 0.5f, 0}, {1, 0, 0}, 4.5f},
      {"capsule cap", [](GameObject* go) { go->AddComponent<CapsuleCollider>(); }, {0, -6, 0}, {0, 1, 0},
       {0, -1, 0}, {0, -1, 0}, 5.0f},
      {"capsule along z", [](GameObject* go) { go->AddComponent<CapsuleCollider>()->direction = 2; }, {0, 0, 9},
       {0, 0, -1}, {0, 0, 1}, {0, 0, 1}, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine scene;
    GameObject* target = Place("Target", glm::vec3(0.0f));
    c.build(target);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f);
    EXPECT_EQ(hit.transform, &target->transform());
    EXPECT_EQ(hit.collider, target->GetComponent<Collider>());
  }
}

TEST(RaycastNearest, TakesTheNearerOfTwoWhicheverJoinedFirst) {
  // Both joining orders are tried, since a query that kept the first or the last hit it met would
  // still pass in one of them.
  for (bool farFirst : {true, false}) {
    SCOPED_TRACE(farFirst);
    Engine engine;
    auto make = [](const char* name, float x) { AddSphere(Place(name, {x, 0, 0}), 0.5f); };
    if (farFirst) make("Far", 30.0f);
    make("Near", 10.0f);
    if (!farFirst) make("Far", 30.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  }
}

TEST_F(RaycastTest, MissesPastMaxDistanceOutsideTheMaskAndTriggersWhenAsked) {
  GameObject* wall = Place("Wall", {10, 0, 0});
  AddBox(wall, {1, 4, 4});
  wall->SetLayer(3);
  GameObject* mist = Place("Mist", {5, 0, 0});
  AddSphere(mist, 1.0f, true);
  RaycastHit hit;
  // The ray enters Mist at x = 4 and Wall at x = 9.5, so a filter that drops Mist uncovers Wall.
  const Ray ray{{0, 0, 0}, {1, 0, 0}};

  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->name(), "Mist") << "triggers are hit by default";
  ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_FALSE(Physics::Raycast(ray, 9.4f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Raycast(ray, 9.6f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::Infinity, ~(1 << 3), QueryTriggerInteraction::Ignore));
  EXPECT_TRUE(Physics::Raycast(ray, hit, Physics::Infinity, 1 << 3));
  EXPECT_EQ(hit.collider->name(), "Wall") << "the trigger is on layer 0";
  EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 0, 0), glm::vec3(-1, 0, 0)));
  EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 0, 0), glm::vec3(0, 0, 0))) << "no direction";

  Physics::queriesHitTriggers = false;
  const bool hitWithGlobalOff = Physics::Raycast(ray, hit);
  // The setting is static, so it is put back before the ASSERT: a failed ASSERT leaves the test at
  // once and would carry the change into later tests.
  Physics::queriesHitTriggers = true;
  ASSERT_TRUE(hitWithGlobalOff);
  EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
  AddSphere(Place("Shell", {0, 0, 0}), 2.0f);
  AddBox(Place("Crate", {0, 0, 0}), {1, 1, 1});
  AddSphere(Place("Beyond", {6, 0, 0}), 1.0f);
  RaycastHit hit;
  // The origin is inside both Shell and Crate. Their far sides, at 2 and 0.5 along the ray, are
  // not reported either, so the first hit is Beyond at 5.
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider->name(), "Beyond");
}

TEST_F(RaycastTest, FindsColliderFarAcrossAnEmptyGrid) {
  AddSphere(Place("Here", {0, 0, 0}), 0.5f);
  AddSphere(Place("Far", {400, 37, -250}), 1.0f);
  // Aims at the centre of Far, about 476 away, so the search must go on through a long empty
  // stretch.
  const glm::vec3 to = glm::normalize(glm::vec3(400, 37, -250) - glm::vec3(0, 0, 5));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 0, 5), to, hit));
  EXPECT_EQ(hit.collider->name(), "Far");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
  // Placed from far to near, so the joining order is the reverse of the order expected. The near
  // faces are at 4.5, 9.5 and 14.5, and the limit of 12 cuts off S3.
  for (int i = 3; i >= 1; --i) AddSphere(Place("S" + std::to_string(i), {i * 5.0f, 0, 0}), 0.5f);
  const std::vector<RaycastHit> hits = Physics::RaycastAll(Ray{{0, 0, 0}, {1, 0, 0}}, 12.0f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->name(), "S1");
  EXPECT_EQ(hits[1].collider->name(), "S2");
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-4f);
}

TEST_F(RaycastTest, SeesCollidersAsTheyStandAfterTheLastSync) {
  // Fields set after AddComponent (after OnEnable) count for the next query.
  GameObject* ball = Place("Ball", {0, 0, 10});
  AddSphere(ball, 3.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);

  ball->transform().SetPosition({0, 0, 40});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 37.0f, 1e-4f);

  ball->transform().SetPosition({0, 0, 80});
  engine.RunFrames(1);
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 77.0f, 1e-4f);
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  SphereCollider* first = AddSphere(Place("First", {0, 0, 5}), 1.0f);
  GameObject* second = Place("Second", {0, 0, 10});
  AddSphere(second, 1.0f);
  AddSphere(Place("Third", {0, 0, 15}), 1.0f);
  RaycastHit hit;
  // Either of the two nearer spheres would stop the ray; one is off through its collider, the
  // other through its object.
  first->SetEnabled(false);
  second->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->name(), "Third");
}

TEST_F(RaycastTest, LandsOnTheTerrainSurface) {
  // A ramp rising 1 in 2 along x, its corner at (-20, 5, -20).
  Terrain* ramp = test::MakeTerrain({-20, 5, -20}, 40.0f, 9, [](float x, float) { return x * 0.5f; });
  const float expectedY = 5.0f + (3.0f + 20.0f) * 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(3, 100, 7), glm::vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, expectedY, 1e-3f);
  EXPECT_NEAR(hit.point.x, 3.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 100.0f - expectedY, 1e-3f);
  const glm::vec3 slopeNormal = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
  EXPECT_NEAR(glm::distance(hit.normal, slopeNormal), 0.0f, 1e-4f);
  EXPECT_EQ(hit.collider, ramp->GetComponent<TerrainCollider>());

  // A slanting ray (-10 + s, 30 - s) meets the ramp y = 5 + (x + 20) / 2 at s = 40 / 3.
  ASSERT_TRUE(Physics::Raycast(glm::vec3(-10, 30, 0), glm::normalize(glm::vec3(1, -1, 0)), hit));
  // Here s counts steps along x, not length: the unit ray travels sqrt(2) times as far. The hit is
  // at x = 3.33, where ray and ramp both give y = 16.67.
  const float x = -10.0f + 40.0f / 3.0f;
  EXPECT_NEAR(hit.point.x, x, 1e-3f);
  EXPECT_NEAR(hit.point.y, 5.0f + (x + 20.0f) * 0.5f, 1e-3f);

  EXPECT_FALSE(Physics::Raycast(glm::vec3(3, 0, 7), glm::vec3(0, -1, 0))) << "from below the ground";
  EXPECT_FALSE(Physics::Raycast(glm::vec3(30, 100, 7), glm::vec3(0, -1, 0))) << "off the terrain";
}

TEST_F(RaycastTest, LandsOnBumpyTerrainBetweenSamples) {
  // 17 samples over 32 units lie 2 apart, and the loop's targets fall between them, so the hits
  // depend on how heights are filled in between samples.
  Terrain* hills = test::MakeTerrain({0, 0, 0}, 32.0f, 17,
                                     [](float x, float z) { return 2.0f * std::sin(x * 0.4f) * std::cos(z * 0.3f); });
  for (float x = 1.3f; x < 31.0f; x += 3.7f)
    for (float z = 0.7f; z < 31.0f; z += 4.1f) {
      SCOPED_TRACE(testing::Message() << x << ", " << z);
      const glm::vec3 origin(x - 6.0f, 20.0f, z + 3.0f);
      // The two sums together give the surface point at (x, z) minus the origin. For the smallest
      // x the ray starts at -4.7, outside the terrain, and must still find it.
      const glm::vec3 dir = glm::normalize(glm::vec3(x, 0, z) - glm::vec3(x - 6.0f, 20.0f, z + 3.0f) +
                                           glm::vec3(0, hills->SampleHeight({x, 0, z}), 0));
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(origin, dir, hit));
      EXPECT_NEAR(hit.point.y, hills->SampleHeight(hit.point), 1e-3f) << "the hit lies on the surface";
      // Nothing of the surface lies between the origin and the hit.
      for (float t = 0.0f; t < hit.distance - 0.01f; t += 0.05f) {
        // dir has unit length, so t is a distance. The walk ends 0.01 short of the hit, where ray
        // and surface meet.
        const glm::vec3 p = origin + dir * t;
        ASSERT_GT(p.y, hills->SampleHeight(p) - 1e-3f);
      }
    }
}

class OverlapTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(OverlapTest, ReturnsExactlyTheCollidersTouchingTheSphere) {
  AddSphere(Place("BallIn", {2.4f, 0, 0}), 0.5f);     // gap -0.1
  AddSphere(Place("BallOut", {-2.6f, 0, 0}), 0.5f);   // gap 0.1
  AddBox(Place("BoxIn", {0, 2.4f, 0}), {1, 1, 1});     // face at 1.9
  AddBox(Place("BoxOut", {0, -2.6f, 0}), {1, 1, 1});   // face at -2.1
  // On each axis alone this box comes within 1.4 of the centre, so a test against the sphere's
  // bounding box would take it in.
  AddBox(Place("CornerOut", {1.9f, 1.9f, 1.9f}), {1, 1, 1});  // corner 1.4,1.4,1.4 is 2.42 away
  // Lying along x from x = 0 to 6 at z = 2.5: only its end reaches the sphere.
  auto* capsule = Place("CapsuleIn", {3, 0, 2.5f})->AddComponent<CapsuleCollider>();
  capsule->direction = 0;
  capsule->radius = 1.0f;
  // Height includes both caps: 8 less a radius of 1 at each end leaves the axis from 0 to 6. Its
  // near end is 2.5 away, under the summed radii of 3.
  capsule->height = 8.0f;
  EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f), 2.0f)),
            (std::vector<std::string>{"BallIn", "BoxIn", "CapsuleIn"}));
  EXPECT_TRUE(Physics::CheckSphere(glm::vec3(0.0f), 2.0f));
  EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0, 0, -20), 2.0f));
}

TEST_F(OverlapTest, FiltersByLayerAndTriggers) {
  GameObject* a = Place("Animal", {1, 0, 0});
  AddSphere(a, 0.5f);
  a->SetLayer(8);
  AddSphere(Place("Scent", {-1, 0, 0}), 0.5f, true);
  AddSphere(Place("Stone", {0, 1, 0}), 0.5f);
  // All three spheres touch the query sphere, their centres 1 away against radii of 1 and 0.5, so
  // only the filters decide.
  EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f), 1.0f, 1 << 8)), std::vector<std::string>{"Animal"});
  EXPECT_EQ(Names(Physics::OverlapSphere(glm::vec3(0.0f), 1.0f, ~(1 << 8), QueryTriggerInteraction::Ignore)),
            std::vector<std::string>{"Stone"});
}

TEST_F(OverlapTest, BufferFormReusesItsStorage) {
  for (int i = 0; i < 6; ++i) AddSphere(Place("S", {i * 0.5f, 0, 0}), 0.2f);
  std::vector<Collider*> found;
  ASSERT_EQ(Physics::OverlapSphereNonAlloc(glm::vec3(0.0f), 10.0f, found), 6);
  Collider* const* storage = found.data();
  // The balls at 0 and 0.5 count: 0.3 + 0.2 just equals 0.5, and touching is enough.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(glm::vec3(0.0f), 0.3f, found), 2);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(glm::vec3(1.0f, 0, 0), 10.0f, found), 6);
  // The smaller query in between must not give the buffer back, so the last one fills the same
  // memory.
  EXPECT_EQ(found.data(), storage);
}

TEST_F(OverlapTest, MeetsTheTerrainAndTurnedBoxes) {
  test::MakeTerrain({-10, 0, -10}, 20.0f, 3, [](float, float) { return 1.0f; });
  GameObject* crate = Place("Crate", {5, 5, 5});
  AddBox(crate, {2, 2, 2});
  crate->transform().SetEulerAngles({0, 0, 45});
  // The turned crate reaches sqrt(2) along x; an upright one would reach 1.
  EXPECT_EQ(Names(Physics::OverlapSphere({6.8f, 5, 5}, 0.5f)), std::vector<std::string>{"Crate"});
  // The crate ends at 5 + 1.414 = 6.414. The sphere before starts at 6.3 and touches it; this one
  // starts at 6.5 and does not.
  EXPECT_TRUE(Physics::OverlapSphere({7.0f, 5, 5}, 0.5f).empty());
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 1.4f, 0}, 0.5f)), std::vector<std::string>{"Ground"});
  // The ground is flat at 1, and the lowest points of the last two spheres are 0.9 and 1.1.
  EXPECT_TRUE(Physics::OverlapSphere({0, 1.6f, 0}, 0.5f).empty());
}

}  // namespace
}  // namespace wildkin
