/*
 * Checks that a camera shake moves the camera around a rest position, fades out and puts the
 * camera back exactly. The fixture hangs a camera with a CameraShake below a rig, and the tests
 * start a shake by call or message, step the engine at 60 frames a second and read the camera's
 * local position. Other tests let a second component place the camera meanwhile, stop game time,
 * or cut the shake short.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/sdk/camera_shake.h"

namespace wildkin {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The members are initialized in the order they are declared, and that order matters: the engine
// comes first, the rig must exist before the camera takes it as parent, and the shake is added to
// the camera.
struct CameraShakeTest : testing::Test {
  Engine engine;
  GameObject* rig = GameObject::Create("rig");
  GameObject* camera = GameObject::Create("camera", &rig->transform());
  CameraShake* shake = camera->AddComponent<CameraShake>();
  const glm::vec3 rest{0.1f, 1.7f, -3.3f};  // not exact in binary: a restore by subtraction shows

  CameraShakeTest() {
    Random::InitState(1234);
    // With the rig away from the origin local and world positions differ, so a shake working on
    // the wrong one would show.
    rig->transform().SetPosition({10, 0, 10});
    camera->transform().SetLocalPosition(rest);
  }
  glm::vec3 offset() const { return camera->transform().localPosition() - rest; }
};

TEST_F(CameraShakeTest, OffsetsStayWithinAFadingBoundThenReturnExactlyToRest) {
  EXPECT_FLOAT_EQ(shake->duration, 0.3f);
  EXPECT_FLOAT_EQ(shake->magnitude, 0.2f);
  shake->Shake();
  EXPECT_TRUE(shake->isShaking);
  int moved = 0;
  for (int frame = 1; shake->isShaking && frame < 100; ++frame) {
    engine.Step(kFrame);
    // On the frame that ends the shake the bound has reached about zero or gone below it, so it is
    // no longer compared.
    if (!shake->isShaking) break;
    const float elapsed = static_cast<float>(frame) * kFrame;
    // The bound shrinks in a straight line: after 9 frames, 0.15 of 0.3 seconds, it is 0.2 * 0.5 =
    // 0.1.
    const float bound = shake->magnitude * (1.0f - elapsed / shake->duration);
    EXPECT_LE(glm::length(offset()), bound + 1e-5f) << "frame " << frame;
    if (glm::length(offset()) > 1e-3f) ++moved;
  }
  EXPECT_GT(moved, 5) << "a shake that never moves the camera";
  EXPECT_FALSE(shake->isShaking);
  EXPECT_EQ(camera->transform().localPosition(), rest) << "back on the rest position bit for bit";
  engine.RunFrames(10);
  EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, EndsAfterItsDurationOfGameTime) {
  shake->Shake(0.5f);
  engine.RunFrames(28);  // 0.467 s
  EXPECT_TRUE(shake->isShaking);
  // 32 frames are 0.533 s, just past the half second.
  engine.RunFrames(4);
  EXPECT_FALSE(shake->isShaking);
  EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, ShakeDuringAShakeRestartsAroundTheSameRest) {
  shake->Shake();
  engine.RunFrames(10);
  ASSERT_NE(camera->transform().localPosition(), rest);
  shake->Shake();
  EXPECT_EQ(shake->restPosition(), rest) << "the shaken position must not become the rest";
  engine.RunFrames(15);  // 0.42 s after the first shake began: only the second one keeps it going
  EXPECT_TRUE(shake->isShaking);
  engine.RunFrames(10);
  EXPECT_FALSE(shake->isShaking);
  EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, SameSeedShakesTheSameWay) {
  // Plays one whole shake from a given seed and returns the position after each frame. It runs
  // until the shake is over, so the next recording starts from rest.
  auto record = [&](uint64_t seed) {
    Random::InitState(seed);
    camera->transform().SetLocalPosition(rest);
    shake->Shake();
    std::vector<glm::vec3> path;
    while (shake->isShaking) {
      engine.Step(kFrame);
      path.push_back(camera->transform().localPosition());
    }
    return path;
  };
  const auto first = record(99);
  const auto again = record(99);
  const auto other = record(100);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

// Something else placing the camera during a shake (a follow camera) moves the
// rest with it instead of being fought or undone at the end.
struct Placer : Component {
  glm::vec3 at{0.0f};
  void Place() {
    at.x += 1.0f;
    transform().SetLocalPosition(at);
  }
};
struct UpdatePlacer : Placer {
  void Update() override { Place(); }
};
// Its type is first used after CameraShake's, so its LateUpdate runs after
// the shake's would: the order in which a follow camera would undo a shake
// applied in LateUpdate.
struct LatePlacer : Placer {
  void LateUpdate() override { Place(); }
};

// The type parameter chooses whether the placing happens in Update or LateUpdate; the expectations
// are the same for both.
template <class P>
void ExpectShakeAroundPlacer(Engine& engine, GameObject* camera, CameraShake* shake) {
  auto* placer = camera->AddComponent<P>();
  // One frame goes by first, so the placer has already moved the camera when the shake begins.
  engine.Step(kFrame);
  shake->Shake();
  int offFrames = 0;
  // 60 frames are a full second, so the 0.3 s shake ends early and many placements follow it. The
  // last one must stand unaltered.
  for (int i = 0; i < 60; ++i) {
    engine.Step(kFrame);
    if (shake->isShaking && camera->transform().localPosition() != placer->at) ++offFrames;
  }
  EXPECT_GT(offFrames, 10) << "the shake must show on top of the placement";
  EXPECT_FALSE(shake->isShaking);
  EXPECT_EQ(camera->transform().localPosition(), placer->at);
}

TEST_F(CameraShakeTest, CameraPlacedInUpdateEndsWhereItWasPut) {
  ExpectShakeAroundPlacer<UpdatePlacer>(engine, camera, shake);
}

TEST_F(CameraShakeTest, CameraPlacedInLateUpdateStillShakesAndEndsWhereItWasPut) {
  ExpectShakeAroundPlacer<LatePlacer>(engine, camera, shake);
}

TEST_F(CameraShakeTest, TimeScaleZeroHoldsTheShakeUnlessUnscaled) {
  shake->Shake();
  engine.RunFrames(3);
  const glm::vec3 held = camera->transform().localPosition();
  Time::timeScale = 0.0f;
  // A second of frames passes, but no game time. The shake neither ends nor moves on, and the
  // camera keeps its current offset.
  engine.RunFrames(60);
  EXPECT_TRUE(shake->isShaking);
  EXPECT_EQ(camera->transform().localPosition(), held);

  shake->useUnscaledTime = true;
  engine.RunFrames(60);
  EXPECT_FALSE(shake->isShaking);
  EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, StopsBackAtRestWhenDisabledOrStopped) {
  shake->Shake();
  engine.RunFrames(5);
  shake->SetEnabled(false);
  // Disabling ends the shake and restores the camera at once, with no further frame needed.
  EXPECT_FALSE(shake->isShaking);
  EXPECT_EQ(camera->transform().localPosition(), rest);

  shake->SetEnabled(true);
  shake->Shake();
  engine.RunFrames(5);
  shake->StopShake();
  EXPECT_EQ(camera->transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, MessageShakeUsesTheGivenSecondsOrTheDuration) {
  struct Case {
    MethodArg arg;
    int stillShakingAt;  // frames
    int doneAt;
  };
  // No argument and zero both fall back to the duration of 0.3 s, 18 frames, while 1.0 gives 60.
  // Each pair of limits lies two frames either side of that.
  const Case cases[] = {{MethodArg{}, 16, 20}, {MethodArg{1.0f}, 58, 62}, {MethodArg{0}, 16, 20}};
  for (const Case& c : cases) {
    camera->SendMessage("Shake", c.arg);
    engine.RunFrames(c.stillShakingAt);
    EXPECT_TRUE(shake->isShaking) << c.arg.index();
    engine.RunFrames(c.doneAt - c.stillShakingAt);
    EXPECT_FALSE(shake->isShaking) << c.arg.index();
    EXPECT_EQ(camera->transform().localPosition(), rest);
  }
}

}  // namespace
}  // namespace wildkin
