/*
 * Checks that the stick steers a character relative to the camera's heading, that turning runs at
 * a limited rate, and that a jump press reaches the motor. SetUp builds the scene; a test then
 * writes axes or buttons into the feed, runs whole frames of 1/60 s and reads the hero's
 * transform. No test hands the camera to the steering: the camera object just carries the
 * MainCamera tag.
 */
#include "platform/kit/character_steering.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"
#include "platform/engine/math_util.h"
#include "platform/input/input_feed.h"
#include "platform/kit/character_motor.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/terrain.h"
#include "platform/view/camera.h"

namespace wildkin {
namespace {

// A character facing +z on flat ground, and a camera whose heading the
// stick follows.
struct SteeringTest : testing::Test {
  void SetUp() override {
    GameObject* ground = GameObject::Create("Ground");
    // Shifting a 200 by 200 terrain by -100 on both axes puts the origin, where the hero starts,
    // in its middle.
    ground->transform().SetPosition(glm::vec3(-100, 0, -100));
    auto* t = ground->AddComponent<Terrain>();
    t->SetSize(200, 200);
    t->SetHeightsFrom(2, 2, [](float, float) { return 0.0f; });
    cam = GameObject::Create("Cam");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    hero = GameObject::Create("Hero");
    hero->transform().SetPosition(glm::vec3(0, 1, 0));
    hero->AddComponent<CharacterController>();
    motor = hero->AddComponent<CharacterMotor>();
    steering = hero->AddComponent<CharacterSteering>();
  }
  float Facing() const { return Repeat(hero->transform().eulerAngles().y, 360.0f); }
  glm::vec3 Position() const { return hero->transform().position(); }

  // Declared before the feed, so it is destroyed after it.
  Engine engine;
  InputFeed feed;
  GameObject* cam = nullptr;
  GameObject* hero = nullptr;
  CharacterMotor* motor = nullptr;
  CharacterSteering* steering = nullptr;
};

TEST_F(SteeringTest, TheStickPointsWhereToGoAsTheCameraSeesItAndTheCharacterTurnsThatWay) {
  struct Case {
    const char* what;
    float cameraHeading, h, v;
    float facing;       // after a second
    glm::vec3 heading;  // direction walked
  };
  const Case cases[] = {
      {"up, camera looking along +x", 90, 0, 1, 90, {1, 0, 0}},
      {"right, camera looking along +z", 0, 1, 0, 90, {1, 0, 0}},
      {"down, camera looking along +z", 0, 0, -1, 180, {0, 0, -1}},
      {"left, camera looking along -x", 270, -1, 0, 180, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs the same start, since the hero still stands where the case before left it.
    hero->transform().SetPositionAndRotation(glm::vec3(0, 1, 0), Euler(0, 0, 0));
    cam->transform().SetRotation(Euler(0, c.cameraHeading, 0));
    feed.SetAxis("Horizontal", c.h);
    feed.SetAxis("Vertical", c.v);
    engine.RunFrames(60);
    EXPECT_NEAR(DeltaAngle(Facing(), c.facing), 0.0f, 0.5f);
    const glm::vec3 moved = Position() - glm::vec3(0, 1, 0);
    EXPECT_GT(glm::length(moved), 3.0f) << "it walks";
    // Height is dropped because the hero also falls from y 1 to the ground; a cosine of 0.95
    // allows about 18 degrees off the heading.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0, moved.z)), c.heading), 0.95f);
  }
  EXPECT_FALSE(motor->readInput) << "the motor no longer reads the stick itself";
}

TEST_F(SteeringTest, TurningTakesItsTimeAndAReleasedStickStopsAndKeepsTheFacing) {
  feed.SetAxis("Horizontal", 1.0f);  // camera heading 0: go +x, a quarter turn away
  engine.RunFrames(5);               // 5 frames at 540 degrees a second: 45 degrees
  EXPECT_NEAR(Facing(), 45.0f, 1.0f);
  // The whole quarter turn takes 10 frames at this rate, so it is over well before these 30 end.
  engine.RunFrames(30);
  EXPECT_NEAR(Facing(), 90.0f, 0.5f);
  feed.SetAxis("Horizontal", 0.0f);
  engine.RunFrames(30);
  const glm::vec3 stopped = Position();
  engine.RunFrames(30);
  EXPECT_LT(glm::distance(Position(), stopped), 0.01f);
  EXPECT_NEAR(Facing(), 90.0f, 0.5f);
}

TEST_F(SteeringTest, JumpIsPassedOnToTheMotor) {
  // The hero starts at y 1 and has to land before its ground height is read.
  engine.RunFrames(30);
  const float ground = Position().y;
  feed.PressButton("Jump");
  engine.RunFrames(1);
  feed.ReleaseButton("Jump");
  engine.RunFrames(12);
  EXPECT_GT(Position().y, ground + 0.3f);
}

}  // namespace
}  // namespace wildkin
