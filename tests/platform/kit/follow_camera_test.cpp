/*
 * Tests an orbit camera that sits a set distance back from a point above its target. The fixture
 * gives the camera a hero to follow; tests change angles, distance, lock-on or mouse deltas, step
 * one or more frames and compare the camera's transform with positions worked out from the angles.
 * Yaw and pitch persist in the camera between frames, so a later check in a test starts from where
 * the earlier one left them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/kit/follow_camera.h"

namespace wildkin {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Forward of a camera turned `yaw` about world up and pitched `pitch` down,
// written out from the angles rather than through the engine's quaternions.
glm::vec3 ForwardOf(float yaw, float pitch) {
  const float y = glm::radians(yaw), p = glm::radians(pitch);
  // Yaw 90 and pitch 30 give (0.866, -0.5, 0): along +x and downward, since a positive pitch looks
  // down.
  return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

// Member order matters: the feed lets go of its input while the engine is alive.
struct FollowCameraTest : testing::Test {
  Engine engine;
  InputFeed feed;
  // Members are initialised in declaration order, so the engine is already running when these
  // objects are created.
  GameObject* hero = GameObject::Create("hero");
  FollowCamera* cam = GameObject::Create("camera")->AddComponent<FollowCamera>();

  FollowCameraTest() {
    hero->transform().SetPosition({1, 0.5f, 2});
    cam->target = &hero->transform();
  }
  Transform& camera() const { return cam->transform(); }
  void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(FollowCameraTest, SitsDistanceBackFromThePointAboveTheTargetLookingAtIt) {
  EXPECT_FLOAT_EQ(cam->targetHeight, 1.6f);
  EXPECT_FLOAT_EQ(cam->distance, 4.0f);
  struct Case {
    float yaw, pitch, height, distance;
  };
  // The first case puts the look point at (1, 2.1, 2) and the camera 4 behind it at (1, 2.1, -2).
  // Pitches and distances added here must stay within the camera's limits, or clamping makes the
  // expected position wrong.
  const Case cases[] = {{0, 0, 1.6f, 4}, {90, 30, 1.6f, 4}, {225, -15, 2.0f, 6}, {10, 80, 0.5f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
    cam->SetOrbitAngles(c.yaw, c.pitch);
    cam->targetHeight = c.height;
    cam->distance = c.distance;
    Frame();
    const glm::vec3 look = hero->transform().position() + glm::vec3(0, c.height, 0);
    const glm::vec3 forward = ForwardOf(c.yaw, c.pitch);
    ExpectNear(camera().position(), look - forward * c.distance, 1e-4f, "position");
    ExpectNear(camera().forward(), forward, 1e-5f, "looks along its orbit");
    ExpectNear(glm::normalize(look - camera().position()), camera().forward(), 1e-5f, "looks at the point");
    EXPECT_LT(Angle(camera().rotation(), cam->aimRotation()), 0.01f);
  }
}

TEST_F(FollowCameraTest, KeepsUpWithAMovingTarget) {
  Frame();
  const glm::vec3 offset = camera().position() - hero->transform().position();
  hero->transform().SetPosition({-7, 3, 12});
  // One frame has to be enough: the camera takes up the full offset at once, with no lag behind
  // the target.
  Frame();
  ExpectNear(camera().position() - hero->transform().position(), offset, 1e-5f, "same offset after the move");
}

TEST_F(FollowCameraTest, StartsFromTheAnglesItWasLaidOutWith) {
  struct Case {
    glm::vec3 euler;
    float yaw, pitch;
  };
  const Case cases[] = {
      {{25, 140, 0}, 140, 25},
      {{-10, 0, 0}, 0, -10},  // read back as 350 degrees: must mean 10 up, not clamp to the top
      {{85, 30, 0}, 30, 80},  // beyond yMaxLimit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y);
    auto* placed = GameObject::Create("placed");
    // The rotation must be set before the component is added, because the orbit angles are checked
    // without running a frame.
    placed->transform().SetRotation(Euler(c.euler));
    auto* follow = placed->AddComponent<FollowCamera>();
    EXPECT_NEAR(follow->orbitYaw(), c.yaw, 1e-3f);
    EXPECT_NEAR(follow->orbitPitch(), c.pitch, 1e-3f);
  }
}

TEST_F(FollowCameraTest, MouseAxesOrbitItAndPitchStaysWithinLimits) {
  cam->SetOrbitAngles(0, 10);
  feed.AddAxisDelta("Mouse X", 2.0f);  // 2 x 250 x 0.02 = 10 degrees
  feed.AddAxisDelta("Mouse Y", -1.0f);  // pitch -= -1 x 120 x 0.02 = +2.4
  Frame();
  EXPECT_NEAR(cam->orbitYaw(), 10.0f, 1e-4f);
  EXPECT_NEAR(cam->orbitPitch(), 12.4f, 1e-4f);
  Frame();
  EXPECT_NEAR(cam->orbitYaw(), 10.0f, 1e-4f) << "a delta turns it once";

  // 100 x 120 x 0.02 is 240 degrees, far past either limit, so pitch would reach 252.4 without the
  // clamp. The opposite delta below then starts from yMaxLimit and overshoots the lower limit.
  feed.AddAxisDelta("Mouse Y", -100.0f);
  Frame();
  EXPECT_FLOAT_EQ(cam->orbitPitch(), cam->yMaxLimit);
  feed.AddAxisDelta("Mouse Y", 100.0f);
  Frame();
  EXPECT_FLOAT_EQ(cam->orbitPitch(), cam->yMinLimit);
  ExpectNear(camera().forward(), ForwardOf(10, cam->yMinLimit), 1e-5f, "placed with the clamped pitch");
}

TEST_F(FollowCameraTest, DistanceIsKeptBetweenItsLimits) {
  cam->SetOrbitAngles(0, 0);
  cam->distance = 50.0f;
  Frame();
  // The clamped value is written back to the field, so a caller reads the distance really in use.
  EXPECT_FLOAT_EQ(cam->distance, cam->maxDistance);
  EXPECT_NEAR(glm::length(camera().position() - cam->LookPoint()), cam->maxDistance, 1e-4f);
  cam->distance = 0.0f;
  Frame();
  EXPECT_FLOAT_EQ(cam->distance, cam->minDistance);
}

TEST_F(FollowCameraTest, LockOnStaysBehindTheBodyWhateverTheMouseDoes) {
  auto* body = GameObject::Create("body");
  body->transform().SetRotation(Euler(0, 135, 0));
  // The target still decides where the camera looks; the body only supplies the heading.
  cam->bodyTarget = &body->transform();
  cam->SetOrbitAngles(0, 20);
  cam->lockOn = true;
  // Would turn the view by 25 degrees in free orbit, so a yaw of exactly 135 shows that the delta
  // was dropped.
  feed.AddAxisDelta("Mouse X", 5.0f);
  Frame();
  EXPECT_NEAR(cam->orbitYaw(), 135.0f, 1e-3f);
  const glm::vec3 behind = cam->LookPoint() - camera().position();
  const glm::vec3 facing = body->transform().forward();
  // The pitch of 20 tilts the view, so only its horizontal part can match the body's facing.
  ExpectNear(glm::normalize(glm::vec3(behind.x, 0, behind.z)), facing, 1e-5f, "looking the way the body faces");
  EXPECT_NEAR(cam->orbitPitch(), 20.0f, 1e-4f);

  body->transform().SetRotation(Euler(0, -60, 0));
  Frame();
  // Yaw is read back here as 300 and not -60.
  EXPECT_NEAR(cam->orbitYaw(), 300.0f, 1e-3f) << "follows the body as it turns";

  cam->lockOn = false;
  feed.AddAxisDelta("Mouse X", 1.0f);
  Frame();
  EXPECT_NEAR(cam->orbitYaw(), 305.0f, 1e-3f) << "free orbit resumes from where lock-on left it";
}

TEST_F(FollowCameraTest, LockOnWithoutABodyFollowsTheTargetsFacing) {
  // With bodyTarget unset, the heading comes from the target itself.
  hero->transform().SetRotation(Euler(0, 45, 0));
  cam->lockOn = true;
  Frame();
  EXPECT_NEAR(cam->orbitYaw(), 45.0f, 1e-3f);
}

TEST_F(FollowCameraTest, SwingBehindEasesRoundBehindAWalkingBodyButNotAStandingOne) {
  cam->swingBehind = 90.0f;  // degrees per second
  cam->SetOrbitAngles(0, 20);
  hero->transform().SetRotation(Euler(0, 120, 0));  // facing away from the view's heading
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(cam->orbitYaw(), 0.0f, 1e-3f) << "turning on the spot leaves the view alone";

  // 0.05 units a frame. The swing depends on the body moving, so the position has to change before
  // every Frame call.
  const glm::vec3 step = hero->transform().forward() * (3.0f / 60.0f);  // walking at 3 units a second
  for (int i = 0; i < 30; ++i) {
    hero->transform().SetPosition(hero->transform().position() + step);
    Frame();
  }
  // One frame turns 1.5 degrees, so the tolerance of 2 covers a swing that starts a frame late.
  EXPECT_NEAR(cam->orbitYaw(), 45.0f, 2.0f) << "half a second at 90 degrees a second";
  for (int i = 0; i < 60; ++i) {
    hero->transform().SetPosition(hero->transform().position() + step);
    Frame();
  }
  // 90 frames would allow 135 degrees of turning, so ending at 120 shows that it stops at the
  // body's heading without overshooting.
  EXPECT_NEAR(cam->orbitYaw(), 120.0f, 0.5f) << "it settles behind and stays";
  EXPECT_NEAR(cam->orbitPitch(), 20.0f, 1e-3f);
}

TEST_F(FollowCameraTest, WithoutATargetItDoesNothing) {
  camera().SetPosition({3, 3, 3});
  Destroy(hero);
  Frame();  // the hero goes at the end of this frame
  // The hero still exists while the first frame runs, so the camera may have moved to it; the
  // position is set again to give the next frame a known start.
  camera().SetPosition({3, 3, 3});
  feed.AddAxisDelta("Mouse X", 3.0f);
  Frame();
  EXPECT_FALSE(cam->target);
  EXPECT_EQ(camera().position(), glm::vec3(3, 3, 3));
  EXPECT_NEAR(cam->orbitYaw(), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace wildkin
