/*
 * Drives rigidbodies through whole engine frames or single physics steps and checks where they end
 * up and how fast they move. Bodies are placed, given a shape where contact matters, then stepped.
 * Expected values come from the step arithmetic or from the terrain height under the pivot.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Place;

class RigidbodyTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(RigidbodyTest, FallsByGravityEachFixedStep) {
  GameObject* stone = Place("Stone", {0, 100, 0});
  auto* rb = stone->AddComponent<Rigidbody>();
  engine.RunFrames(6);  // five fixed steps of 0.02 s
  // Velocity first, then position: y drops g dt^2 (1 + 2 + ... + 5).
  EXPECT_NEAR(stone->transform().position().y, 100.0f - 9.81f * 0.0004f * 15.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity.y, -9.81f * 0.1f, 1e-4f);
  EXPECT_FALSE(rb->resting());
}

TEST(RigidbodyResting, ComesToRestOnTheTerrainWhateverItsShape) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> shape;
    float pivotAboveBottom;
  };
  // The last number is how far the pivot sits above the shape's lowest point. The offset box has
  // its centre 2 above the pivot and a half height of 0.5, so its bottom is 1.5 above the pivot,
  // hence -1.5.
  const Case cases[] = {
      {"sphere", [](GameObject* go) { AddSphere(go, 0.5f); }, 0.5f},
      {"tall box", [](GameObject* go) { AddBox(go, {1, 3, 1}); }, 1.5f},
      {"offset box", [](GameObject* go) { AddBox(go, {1, 1, 1})->center = {0, 2, 0}; }, -1.5f},
      {"no collider", [](GameObject*) {}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Terrain* hill = test::MakeTerrain({-50, 0, -50}, 100.0f, 11, [](float x, float z) { return 0.1f * x + 0.05f * z; });
    GameObject* stone = Place("Stone", {10, 40, 10});
    c.shape(stone);
    auto* rb = stone->AddComponent<Rigidbody>();
    // Falling 40 units takes about 2.9 s, so four seconds leave time to land and settle.
    engine.RunSeconds(4.0f);
    // Sampled straight below the pivot: on this slope a box must rest by the middle of its bottom,
    // not by its uphill edge.
    const float ground = hill->SampleHeight({10, 0, 10});
    EXPECT_NEAR(stone->transform().position().y - c.pivotAboveBottom, ground, 1e-3f);
    EXPECT_EQ(rb->velocity.y, 0.0f);
    EXPECT_TRUE(rb->resting());
    const glm::vec3 before = stone->transform().position();
    engine.RunSeconds(1.0f);
    EXPECT_NEAR(glm::distance(stone->transform().position(), before), 0.0f, 1e-5f) << "it stays";
  }
}

TEST_F(RigidbodyTest, KinematicBodyMovesOnlyWhereItIsPut) {
  test::MakeTerrain({-50, 0, -50}, 100.0f, 3, [](float, float) { return 0.0f; });
  GameObject* lift = Place("Lift", {0, 10, 0});
  AddSphere(lift, 0.5f);
  auto* rb = lift->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->velocity = glm::vec3(5, 0, 0);  // ignored: nothing moves a kinematic body but MovePosition
  engine.RunSeconds(1.0f);
  // Had velocity or gravity acted, one second would have carried it 5 along x or about 4.9 down.
  EXPECT_EQ(lift->transform().position(), glm::vec3(0, 10, 0));

  rb->MovePosition({3, 4, 5});
  EXPECT_EQ(lift->transform().position(), glm::vec3(0, 10, 0)) << "applied at the next physics step";
  PhysicsWorld::Get().Step(0.02f);
  EXPECT_EQ(lift->transform().position(), glm::vec3(3, 4, 5));
}

TEST_F(RigidbodyTest, ForcesGravitySwitchAndFreezing) {
  GameObject* a = Place("Floating", {0, 10, 0});
  auto* floating = a->AddComponent<Rigidbody>();
  floating->useGravity = false;
  // Gravity stays on for this body, so only the Y freeze can hold it at 10.
  GameObject* b = Place("Pinned", {0, 10, 0});
  auto* pinned = b->AddComponent<Rigidbody>();
  pinned->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  GameObject* c = Place("Pushed", {0, 10, 0});
  auto* pushed = c->AddComponent<Rigidbody>();
  pushed->useGravity = false;
  pushed->mass = 2.0f;

  pushed->AddForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(pushed->velocity, glm::vec3(2, 0, 0)) << "an impulse acts at once";
  pushed->AddForce({100, 0, 0});  // 50 units/s^2 over one step
  PhysicsWorld::Get().Step(0.02f);
  // The impulse left 4 / 2 = 2, and the force adds 50 * 0.02 = 1.
  EXPECT_NEAR(pushed->velocity.x, 3.0f, 1e-5f);
  PhysicsWorld::Get().Step(0.02f);
  EXPECT_NEAR(pushed->velocity.x, 3.0f, 1e-5f) << "a force lasts one step";

  engine.RunSeconds(1.0f);
  EXPECT_EQ(a->transform().position(), glm::vec3(0, 10, 0));
  EXPECT_EQ(b->transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, KeepsFallingPastTheTerrainsEdge) {
  test::MakeTerrain({0, 0, 0}, 10.0f, 3, [](float, float) { return 0.0f; });
  // The terrain spans x from 0 to 10, so x = 20 has no ground below.
  GameObject* stone = Place("Stone", {20, 1, 5});
  AddSphere(stone, 0.5f);
  stone->AddComponent<Rigidbody>();
  engine.RunSeconds(1.0f);
  // Free fall from 1 reaches about -3.9 in a second; ground at height 0 would have stopped the
  // sphere at 0.5.
  EXPECT_LT(stone->transform().position().y, -3.0f);
}

}  // namespace
}  // namespace wildkin
