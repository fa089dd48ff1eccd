/*
 * Runs a CharacterController through whole engine frames against terrain and boxes, then checks
 * where it ends up, which sides it reports touching and which hits it sends. The fixture puts a
 * controller, a Walker and a ContactLog on one object; a test sets the Walker's speed or step,
 * runs frames, and reads the results from all three. The Walker does the moving in its Update, so
 * settings must be in place before the frames run. Tests that loop over cases build a fresh Engine
 * for each one instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::ContactLog;
using test::Place;

// Drives the controller every frame and keeps track of how close its feet
// came to going under the ground.
struct Walker : Component {
  glm::vec3 speed{0.0f};       // SimpleMove speed, when `step` is zero
  glm::vec3 step{0.0f};        // a Move per frame instead
  // Starts at infinity so the first sample always replaces it. It stays there if no frame ran or
  // there is no active terrain.
  float lowestAboveGround = std::numeric_limits<float>::infinity();
  // Written only by Move; walking by SimpleMove leaves it as it was, so those tests ask the
  // controller itself.
  CollisionFlags flags = CollisionFlags::None;
  // Expects a CharacterController on the same object. The clearance is taken after the move, so it
  // describes where the frame left the feet.
  void Update() override {
    auto* cc = GetComponent<CharacterController>();
    if (step != glm::vec3(0.0f))
      flags = cc->Move(step);
    else
      cc->SimpleMove(speed);
    if (const Terrain* t = Terrain::activeTerrain()) {
      const glm::vec3 p = transform().position();
      // SampleHeight is relative to the terrain object, so the object's own y is added. The
      // position can stand for the feet because the capsule's centre is 1 above it and its height
      // is 2.
      lowestAboveGround = std::min(lowestAboveGround, p.y - (t->transform().position().y + t->SampleHeight(p)));
    }
  }
};

class ControllerTest : public ::testing::Test {
 protected:
  // The default capsule stands on its position: centre (0, 1, 0), height 2.
  CharacterController* MakeAnimal(const glm::vec3& at) {
    // Kept in members so that tests can reach the object and its helpers; they are null until
    // MakeAnimal has run.
    animal = Place("Animal", at);
    auto* cc = animal->AddComponent<CharacterController>();
    cc->center = glm::vec3(0, 1, 0);
    walker = animal->AddComponent<Walker>();
    log = animal->AddComponent<ContactLog>();
    return cc;
  }
  // Level ground at y = 0, reaching from -50 to 50 in x and z.
  Terrain* Flat() { return test::MakeTerrain({-50, 0, -50}, 100.0f, 3, [](float, float) { return 0.0f; }); }

  Engine engine;
  GameObject* animal = nullptr;
  Walker* walker = nullptr;
  ContactLog* log = nullptr;
};

// The Walker's speed is left at zero, so SimpleMove is called with no sideways motion and only
// gravity moves the animal.
TEST_F(ControllerTest, FallsOntoASlopeAndEndsGroundedAtItsHeight) {
  Terrain* hill = test::MakeTerrain({-50, 0, -50}, 100.0f, 11, [](float x, float) { return 0.2f * x; });
  CharacterController* cc = MakeAnimal({3, 25, 4});
  engine.RunSeconds(3.0f);

  const glm::vec3 p = animal->transform().position();
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(p.y, hill->SampleHeight(p), 2e-3f);
  // The height function counts x from the terrain's corner at -50, so world x = 3 is 53 along it
  // and the surface is at 10.6. This also shows that the animal has not slid down the slope.
  EXPECT_NEAR(p.y, 0.2f * 53.0f, 2e-3f);
  EXPECT_GE(walker->lowestAboveGround, -1e-4f);
  ASSERT_FALSE(log->hits.empty());
  EXPECT_EQ(log->hits.back().collider, hill->GetComponent<TerrainCollider>());
  // A slope of 0.2 has a normal whose y is about 0.98.
  EXPECT_GT(log->hits.back().normal.y, 0.9f);
}

TEST_F(ControllerTest, WalksUpAndDownAWalkableSlopeOnTheSurface) {
  test::MakeTerrain({-50, 0, -50}, 100.0f, 11, [](float x, float) { return 0.3f * x; });
  // World x = 0 is 50 along the terrain, where the height is 0.3 * 50 = 15, so the animal starts
  // on the surface.
  CharacterController* cc = MakeAnimal({0, 15.0f, 0});
  walker->speed = glm::vec3(3, 0, 0);
  engine.RunSeconds(2.0f);
  EXPECT_TRUE(cc->isGrounded());
  // Three units a second for two seconds covers 6 in x, so the speed counts horizontally and is
  // not shortened by the climb.
  EXPECT_NEAR(animal->transform().position().x, 6.0f, 0.1f);
  EXPECT_GE(walker->lowestAboveGround, -1e-4f);

  walker->speed = glm::vec3(-3, 0, 0);
  // Reset so that the descent is judged on its own lowest clearance.
  walker->lowestAboveGround = std::numeric_limits<float>::infinity();
  int airborne = 0;
  // Two seconds, one frame at a time, so that a single airborne frame is caught. The ground drops
  // 0.015 under each frame's step of 0.05.
  for (int i = 0; i < 120; ++i) {
    engine.Step(1.0f / 60.0f);
    if (!cc->isGrounded()) ++airborne;
  }
  EXPECT_EQ(airborne, 0) << "walking down it keeps its feet on the ground";
  EXPECT_GE(walker->lowestAboveGround, -1e-4f);
  EXPECT_NEAR(animal->transform().position().x, 0.0f, 0.1f);
}

TEST_F(ControllerTest, StopsAtAWallReportingSidesAndTheHit) {
  Flat();
  GameObject* wall = Place("Wall", {5, 2, 0});
  BoxCollider* wallBox = AddBox(wall, {1, 4, 40});
  CharacterController* cc = MakeAnimal({0, 0, 0});
  walker->step = glm::vec3(0.1f, 0, 0);
  // Sixty steps of 0.1 would reach x = 6, well past the wall, so the animal is pressed against it
  // for the last frames.
  engine.RunFrames(60);

  EXPECT_NEAR(animal->transform().position().x, 4.0f, 0.01f) << "radius 0.5 from the face at 4.5";
  EXPECT_TRUE(Has(walker->flags, CollisionFlags::Sides));
  EXPECT_TRUE(Has(cc->collisionFlags(), CollisionFlags::Sides));
  EXPECT_FALSE(Has(cc->collisionFlags(), CollisionFlags::Above));
  EXPECT_TRUE(cc->isGrounded());
  // Takes the first hit on the wall, since the log may hold hits on the ground as well.
  const auto wallHit = std::find_if(log->hits.begin(), log->hits.end(),
                                    [&](const ControllerColliderHit& h) { return h.collider == wallBox; });
  ASSERT_NE(wallHit, log->hits.end());
  EXPECT_EQ(wallHit->controller, cc);
  EXPECT_EQ(wallHit->gameObject, wall);
  EXPECT_EQ(wallHit->transform, &wall->transform());
  EXPECT_NEAR(wallHit->point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(glm::distance(wallHit->normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(wallHit->moveDirection, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  EXPECT_GT(wallHit->moveLength, 0.0f);
  // The length reported cannot exceed the 0.1 asked for in one move.
  EXPECT_LE(wallHit->moveLength, 0.1f + 1e-5f);
}

TEST_F(ControllerTest, SlidesAlongAWallItWalksInto) {
  Flat();
  AddBox(Place("Wall", {5, 2, 0}), {1, 4, 40});
  MakeAnimal({0, 0, 0});
  walker->step = glm::vec3(0.1f, 0, 0.1f);
  engine.RunFrames(60);
  const glm::vec3 p = animal->transform().position();
  EXPECT_NEAR(p.x, 4.0f, 0.01f);
  // The wall takes away only the x part of the motion. All 60 steps of 0.1 along z still count,
  // which gives 6.
  EXPECT_NEAR(p.z, 6.0f, 0.01f);
}

TEST_F(ControllerTest, PassesThroughTriggersAndIgnoredColliders) {
  Flat();
  GameObject* mist = Place("Mist", {3, 2, 0});
  AddBox(mist, {1, 4, 4}, true);
  auto* mistLog = mist->AddComponent<ContactLog>();
  GameObject* hedge = Place("Hedge", {6, 2, 0});
  BoxCollider* hedgeBox = AddBox(hedge, {1, 4, 4});
  CharacterController* cc = MakeAnimal({0, 0, 0});
  // Set before any frame runs, so the hedge never gets the chance to block.
  Physics::IgnoreCollision(cc, hedgeBox);
  walker->step = glm::vec3(0.1f, 0, 0);
  engine.RunFrames(100);
  // A hundred steps of 0.1 with nothing lost: any push from the mist (x 2.5 to 3.5) or the hedge
  // (x 5.5 to 6.5) would leave it short.
  EXPECT_NEAR(animal->transform().position().x, 10.0f, 1e-3f);
  // Hits on the ground are expected and left out; neither the trigger nor the ignored box may add
  // one.
  EXPECT_EQ(std::count_if(log->hits.begin(), log->hits.end(),
                          [](const ControllerColliderHit& h) { return h.gameObject->name() != "Ground"; }),
            0);
  EXPECT_EQ(mistLog->Count("Enter Animal"), 1u) << "the trigger still notices it";
  EXPECT_EQ(mistLog->Count("Exit Animal"), 1u);
}

TEST(ControllerSlopes, SlopeSteeperThanTheLimitBlocksTheWayUp) {
  struct Case {
    float slopeLimit;
    bool climbs;
  };
  // The slope is about 63 degrees, so a limit of 45 must refuse it and one of 70 must allow it.
  for (const Case& c : {Case{45.0f, false}, Case{70.0f, true}}) {
    SCOPED_TRACE(c.slopeLimit);
    Engine engine;
    // Flat up to x = 5, then rising 2 in 1 (63 degrees).
    test::MakeTerrain({0, 0, 0}, 20.0f, 21, [](float x, float) { return std::max(0.0f, (x - 5.0f) * 2.0f); });
    GameObject* animal = Place("Animal", {2, 0, 10});
    auto* cc = animal->AddComponent<CharacterController>();
    cc->center = glm::vec3(0, 1, 0);
    cc->slopeLimit = c.slopeLimit;
    auto* walker = animal->AddComponent<Walker>();
    walker->speed = glm::vec3(3, 0, 0);
    engine.RunSeconds(2.0f);
    const glm::vec3 p = animal->transform().position();
    if (c.climbs) {
      // Unhindered, the walk would go from x = 2 to 8. The ground at x = 6 is 2 high, so passing
      // both limits means it really climbed.
      EXPECT_GT(p.x, 6.0f);
      EXPECT_GT(p.y, 2.0f);
    } else {
      EXPECT_LT(p.x, 5.1f);
      // At x = 5.1 the ground is 0.2 high, so this limit matches the one on x and allows only the
      // foot of the slope.
      EXPECT_LT(p.y, 0.25f);
      EXPECT_TRUE(Has(cc->collisionFlags(), CollisionFlags::Sides));
    }
    EXPECT_GE(walker->lowestAboveGround, -1e-4f);
  }
}

TEST(ControllerSteps, ClimbsLedgesUpToTheStepOffsetOnly) {
  struct Case {
    float ledge;
    bool climbs;
  };
  // One ledge below the step offset of 0.3 and one above it.
  for (const Case& c : {Case{0.2f, true}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.ledge);
    Engine engine;
    test::MakeTerrain({-50, 0, -50}, 100.0f, 3, [](float, float) { return 0.0f; });
    // A platform from x = 3 to 13 whose top is `ledge` above the ground.
    AddBox(Place("Platform", {8, c.ledge - 1.0f, 0}), {10, 2, 10});
    GameObject* animal = Place("Animal", {0, 0, 0});
    auto* cc = animal->AddComponent<CharacterController>();
    cc->center = glm::vec3(0, 1, 0);
    cc->stepOffset = 0.3f;
    auto* walker = animal->AddComponent<Walker>();
    walker->speed = glm::vec3(2, 0, 0);
    engine.RunSeconds(3.0f);
    const glm::vec3 p = animal->transform().position();
    if (c.climbs) {
      // The platform starts at x = 3, so being past 5 at ledge height means standing on top and
      // not just leaning on its edge.
      EXPECT_GT(p.x, 5.0f);
      EXPECT_NEAR(p.y, c.ledge, 0.01f);
      EXPECT_TRUE(cc->isGrounded());
    } else {
      // Stopped with its axis one radius, 0.5, short of the platform's side at x = 3.
      EXPECT_NEAR(p.x, 2.5f, 0.01f);
      EXPECT_NEAR(p.y, 0.0f, 0.01f);
    }
  }
}

TEST_F(ControllerTest, BumpsItsHeadOnACeiling) {
  Flat();
  AddBox(Place("Ceiling", {0, 3.5f, 0}), {4, 2, 4});  // underside at 2.5
  CharacterController* cc = MakeAnimal({0, 0, 0});
  walker->step = glm::vec3(0, 0.1f, 0);
  engine.RunFrames(30);
  // The head is 2 above the feet and the ceiling at 2.5, so the climb ends at 0.5 although 3 units
  // were asked for.
  EXPECT_NEAR(animal->transform().position().y, 0.5f, 0.01f);
  EXPECT_TRUE(Has(cc->collisionFlags(), CollisionFlags::Above));
  EXPECT_FALSE(cc->isGrounded());
}

// Standing on the ground, a move pulled down by gravity ends where it began:
// the transform is not written (no change for the shape or the children to
// catch up with), while the move still reports the ground it stands on. A
// solid pushed into it moves it again.
TEST_F(ControllerTest, ARestingMoveLeavesTheTransformAloneButStillReportsTheGround) {
  Flat();
  CharacterController* cc = MakeAnimal({1.3f, 0.05f, -2.7f});
  // A child of the animal, used to see whether a write to the parent's transform spreads to its
  // children.
  GameObject* mouth = Place("Mouth", {0, 0, 0});
  mouth->transform().SetParent(&animal->transform());
  mouth->transform().SetLocalPosition({0, 1, 0.5f});
  walker->step = glm::vec3(0, -0.003f, 0);
  // Thirty steps of 0.003 make 0.09, more than the 0.05 it has to fall.
  engine.RunFrames(30);  // falls five centimetres and settles
  ASSERT_TRUE(cc->isGrounded());

  // Position, stamps and hit count are taken only once it has settled, since the fall itself does
  // write the transform.
  const glm::vec3 rest = animal->transform().position();
  const uint32_t stamp = animal->transform().changeStamp();
  const uint32_t mouthStamp = mouth->transform().changeStamp();
  const size_t hits = log->hits.size();
  engine.RunFrames(10);
  EXPECT_EQ(animal->transform().position(), rest);
  EXPECT_EQ(animal->transform().changeStamp(), stamp) << "the same position was written again";
  EXPECT_EQ(mouth->transform().changeStamp(), mouthStamp) << "the children were refreshed";
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_TRUE(Has(walker->flags, CollisionFlags::Below));
  EXPECT_EQ(cc->velocity(), glm::vec3(0.0f));
  ASSERT_EQ(log->hits.size(), hits + 10) << "one ground hit a move";
  EXPECT_EQ(log->hits.back().gameObject->name(), "Ground");

  // The crate's near face is 0.4 from the capsule's axis, inside its radius of 0.5, so they
  // overlap by about 0.1. It spans 0.5 to 1.5 above the feet and meets the straight side, which
  // makes the push horizontal.
  AddBox(Place("Crate", rest + glm::vec3(0.9f, 1, 0)), {1, 1, 1});
  engine.RunFrames(1);
  EXPECT_LT(animal->transform().position().x, rest.x - 0.05f) << "pushed out of the crate";
  EXPECT_NE(animal->transform().changeStamp(), stamp);
  // The child's local x is 0, so it must share the parent's x once the parent has been moved.
  EXPECT_NEAR(mouth->transform().position().x, animal->transform().position().x, 1e-5f);
}

TEST_F(ControllerTest, MoveOfADisabledControllerIsLoggedAndDoesNothing) {
  CharacterController* cc = MakeAnimal({0, 0, 0});
  cc->SetEnabled(false);
  // Opened before the call so that the message is captured. Move is called directly, without
  // running a frame.
  ScopedLogCapture capture;
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(animal->transform().position(), glm::vec3(0.0f));
  EXPECT_TRUE(capture.Contains("physics: Move on the inactive character controller of 'Animal'"));
}

}  // namespace
}  // namespace wildkin
