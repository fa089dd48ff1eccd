/*
 * Drives a CharacterMotor through simulated input and engine frames, and checks where the
 * character ends up. Build must come first in each test, as it creates the hero and, on request,
 * level terrain at height 0. The feed then supplies axes and button presses, the engine steps, and
 * position, velocity and the grounded flag are compared with the motor's speeds, gravity and jump
 * height.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/kit/character_motor.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/terrain.h"

namespace wildkin {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A character facing +x (turned 90 degrees), standing on flat ground or
// high in the air.
struct MotorTest : testing::Test {
  void Build(bool onGround) {
    if (onGround) {
      GameObject* ground = GameObject::Create("Ground");
      // The terrain extends from its corner, so moving 100 x 100 by -50 puts its centre under the
      // hero.
      ground->transform().SetPosition(glm::vec3(-50, 0, -50));
      auto* t = ground->AddComponent<Terrain>();
      t->SetSize(100, 100);
      t->SetHeightsFrom(2, 2, [](float, float) { return 0.0f; });
    }
    hero = GameObject::Create("Hero");
    hero->transform().SetPositionAndRotation(glm::vec3(0, onGround ? 1.0f : 100.0f, 0), Euler(0, 90, 0));
    hero->AddComponent<CharacterController>();  // 2 tall: its feet are 1 below the position
    motor = hero->AddComponent<CharacterMotor>();
  }
  glm::vec3 position() const { return hero->transform().position(); }
  // Ten frames let the character come to rest before a test takes its baseline.
  void Settle() { engine.RunFrames(10); }

  Engine engine;
  InputFeed feed;  // after the engine, so it lets go while the engine lives
  GameObject* hero = nullptr;
  CharacterMotor* motor = nullptr;
};

TEST_F(MotorTest, StickMovesRelativeToTheFacingAtEachDirectionsTopSpeed) {
  Build(true);
  struct Case {
    float h, v;
    glm::vec3 worldVelocity;
  };
  // Facing +x: forward is +x, right is -z.
  const float d = 0.70710678f;
  // Forward tops out at 6, backward at 4 and sideways at 5. The diagonal scales each part by
  // 0.707, and half a stick gives half the speed, 3.
  const Case cases[] = {
      {0, 1, {6, 0, 0}},
      {0, -1, {-4, 0, 0}},
      {1, 0, {0, 0, -5}},
      {-1, 0, {0, 0, 5}},
      {1, 1, {6 * d, 0, -5 * d}},
      {0, 0.5f, {3, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
    feed.SetAxis("Horizontal", c.h);
    feed.SetAxis("Vertical", c.v);
    engine.Step(kFrame);  // the axes show from this frame on
    const glm::vec3 start = position();
    engine.RunFrames(30);
    const glm::vec3 moved = position() - start;
    // 30 frames are half a second, so 6 per second moves 3 units.
    EXPECT_NEAR(moved.x, c.worldVelocity.x * 0.5f, 1e-3f);
    EXPECT_NEAR(moved.z, c.worldVelocity.z * 0.5f, 1e-3f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f) << "level ground";
    EXPECT_TRUE(motor->grounded);
  }
}

TEST_F(MotorTest, WithoutControlItStandsStillWhileTheStickIsPushed) {
  Build(true);
  Settle();
  feed.SetAxis("Vertical", 1.0f);
  engine.RunFrames(10);
  ASSERT_GT(motor->velocity.x, 0.0f);

  motor->canControl = false;
  // One frame passes for the motor to act on the lost control before the baseline is taken; after
  // that the position must match exactly.
  engine.Step(kFrame);
  const glm::vec3 start = position();
  engine.RunFrames(30);
  EXPECT_EQ(position().x, start.x);
  EXPECT_EQ(position().z, start.z);
  EXPECT_EQ(motor->velocity.x, 0.0f);
  EXPECT_EQ(motor->velocity.z, 0.0f);

  motor->canControl = true;
  engine.RunFrames(30);
  // Half a second at 6 per second is 3 units; 2.9 leaves a little slack.
  EXPECT_GT(position().x, start.x + 2.9f) << "control given back";
}

TEST_F(MotorTest, FallsWithGravityUntilTheMaximumFallSpeedEvenWithoutControl) {
  Build(false);
  motor->canControl = false;
  float lowest = 0.0f;
  float previousY = position().y;
  // Gravity of 10 would reach 30 within these 180 frames, so the cap of 20 is met near frame 120
  // and must hold for the rest.
  for (int frame = 1; frame <= 180; ++frame) {
    engine.Step(kFrame);
    lowest = std::min(lowest, motor->velocity.y);
    if (frame == 60) {
      EXPECT_NEAR(motor->velocity.y, -10.0f, 1e-3f) << "10 per second per second";
      EXPECT_NEAR(previousY - position().y, 10.0f * kFrame, 1e-3f);
    }
    previousY = position().y;
  }
  EXPECT_FLOAT_EQ(motor->velocity.y, -20.0f);
  EXPECT_FLOAT_EQ(lowest, -20.0f) << "never faster than maxFallSpeed";
  const float before = position().y;
  engine.Step(kFrame);
  EXPECT_NEAR(before - position().y, 20.0f * kFrame, 1e-3f);
  EXPECT_FALSE(motor->grounded);
}

TEST_F(MotorTest, NoGravityAndNoFallSpeedHoldsItLevel) {
  Build(false);
  engine.RunFrames(30);
  ASSERT_LT(motor->velocity.y, 0.0f);
  // Ending gravity would not by itself stop the fall already gained; the zero cap takes that speed
  // away.
  motor->movement.gravity = 0.0f;
  motor->movement.maxFallSpeed = 0.0f;
  engine.Step(kFrame);
  const float y = position().y;
  feed.SetAxis("Vertical", 1.0f);
  engine.RunFrames(60);
  EXPECT_EQ(position().y, y);
  EXPECT_GT(position().x, 5.0f) << "still swims where the stick says";
}

TEST_F(MotorTest, JumpReachesTheBaseHeightOnlyWithControl) {
  Build(true);
  Settle();
  const float ground = position().y;
  auto jumpPeak = [&] {
    // Press and release come before the same step, so even a tap shorter than a frame must count
    // as a jump.
    feed.PressButton("Jump");
    feed.ReleaseButton("Jump");
    float peak = ground;
    // 90 frames, or 1.5 seconds, cover both the rise and the landing that is checked afterwards.
    for (int i = 0; i < 90; ++i) {
      engine.Step(kFrame);
      peak = std::max(peak, position().y);
    }
    return peak - ground;
  };
  EXPECT_NEAR(jumpPeak(), motor->jumping.baseHeight, 0.1f);
  EXPECT_TRUE(motor->grounded) << "landed again";
  EXPECT_NEAR(position().y, ground, 1e-3f);

  motor->canControl = false;
  EXPECT_NEAR(jumpPeak(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace wildkin
