/*
 * Drives small motion components through simulated time and compares the resulting heading or
 * position with rate times seconds. Each test builds an object, adds one component, runs the
 * engine for frames or seconds and reads the transform back. Expected values assume 60 frames and
 * 50 physics steps a second, so the tolerances mostly leave room for one frame or step more or
 * less. Headings are compared as wrapped differences, since a plain subtraction would jump at 360
 * degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "behaviours/rotate_camera_around.h"
#include "behaviours/rotate_object_c.h"
#include "behaviours/rotate_object_with_swipe.h"
#include "behaviours/rotation.h"
#include "behaviours/up_down_object_c.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/view/camera.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

float Heading(const GameObject& go) { return go.transform().eulerAngles().y; }

// Difference of two headings, -180 .. 180.
float Turned(float from, float to) { return DeltaAngle(from, to); }

using MotionTest = test::GameTest;

// The y speed of each 10 s swing, and where the swings leave the heading.
struct SwingCase {
  const char* what;
  bool isbool;
  std::vector<float> speeds;
};

class RotationSwingTest : public MotionTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(RotationSwingTest, EachSwingRunsTenSecondsAtItsSpeed) {
  const SwingCase& c = GetParam();
  GameObject* go = GameObject::Create("Fan");
  auto* r = go->AddComponent<Rotation>();
  r->rotationSpeed = glm::vec3(0.0f, 10.0f, 0.0f);
  r->isbool = c.isbool;
  engine.RunFrames(1);
  // After the first frame temp holds the y speed the component was given.
  EXPECT_FLOAT_EQ(r->temp, 10.0f);

  engine.RunSeconds(1.0f);  // settle into the middle of the first swing
  // Swing i covers seconds 10i to 10i + 10, and the measured window runs from 10i + 1 to 10i + 6,
  // so no reversal falls inside it. At 30 degrees a second the window turns 150 degrees, still
  // below the 180 where a wrapped difference would change sign.
  for (size_t i = 0; i < c.speeds.size(); ++i) {
    SCOPED_TRACE(i);
    const float before = Heading(*go);
    engine.RunSeconds(5.0f);
    EXPECT_FLOAT_EQ(r->rotationSpeed.y, c.speeds[i]);
    // One boundary frame per swing does not turn: at most a frame's worth off.
    EXPECT_NEAR(Turned(before, Heading(*go)), std::remainder(c.speeds[i] * 5.0f, 360.0f), 0.6f);
    // Crosses the next reversal, from second 6 to second 11 of the pattern, and lands one second
    // into the following swing.
    engine.RunSeconds(5.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RotationSwingTest,
                         ::testing::Values(SwingCase{"Swing", true, {10.0f, -10.0f, 10.0f, -10.0f}},
                                           SwingCase{"TripleThenSwing", false, {10.0f, 30.0f, -30.0f, 30.0f}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(MotionTest, RotateObjectCTurnsAtItsRatePerSecond) {
  GameObject* go = GameObject::Create("Coin");
  auto* r = go->AddComponent<RotateObjectC>();
  engine.RunSeconds(2.0f);
  EXPECT_NEAR(Heading(*go), 10.0f, 0.1f) << "default 5 degrees a second about y";
  // The y rate is cleared so that the last check sees a turn about x alone.
  r->rotateY = 0.0f;
  r->rotateX = 20.0f;
  engine.RunSeconds(1.0f);
  EXPECT_NEAR(go->transform().eulerAngles().x, 20.0f, 0.2f);
}

TEST_F(MotionTest, UpDownBobsAboutFiveUnitsEverySecond) {
  GameObject* go = GameObject::Create("Buoy");
  auto* b = go->AddComponent<UpDownObjectC>();
  engine.RunSeconds(1.0f);
  EXPECT_NEAR(go->transform().position().y, 5.0f, 0.2f);
  // Down again after the first reversal, back up after the second.
  int frames = 0;
  // The reversal may come a few frames after the full second, so the test steps until the sign
  // changes. The cap of 10 frames makes a missing reversal fail the assertion below instead of
  // looping forever.
  while (b->moveY > 0.0f && frames < 10) {
    engine.RunFrames(1);
    ++frames;
  }
  ASSERT_LT(b->moveY, 0.0f);
  const float top = go->transform().position().y;
  EXPECT_NEAR(top, 5.0f, 0.3f);
  frames = 0;
  // One second down is about 60 frames, so a cap of 70 leaves room for a late reversal and still
  // ends the loop.
  while (b->moveY < 0.0f && frames < 70) {
    engine.RunFrames(1);
    ++frames;
  }
  ASSERT_GT(b->moveY, 0.0f);
  EXPECT_NEAR(frames, 61, 2) << "about a second down";
  EXPECT_NEAR(go->transform().position().y, 0.0f, 0.2f);
}

TEST_F(MotionTest, UpDownWithDurationZeroFlipsEveryFrame) {
  GameObject* go = GameObject::Create("Buoy");
  auto* b = go->AddComponent<UpDownObjectC>();
  b->duration = 0.0f;
  // One frame of travel at 5 units a second. The move comes before the flip: frame 1 rises by one
  // step and leaves moveY at -5, then frame 2 falls back to 0 and leaves it at 5.
  const float step = 5.0f / 60.0f;
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(b->moveY, frame % 2 ? -5.0f : 5.0f);
    EXPECT_NEAR(go->transform().position().y, frame % 2 ? step : 0.0f, 1e-5f);
  }
}

TEST_F(MotionTest, SwipeTurnsByThePointerWhileTheSecondButtonIsHeldElseSlowly) {
  GameObject* go = GameObject::Create("Showcase");
  go->AddComponent<RotateObjectWithSwipe>();
  engine.RunSeconds(1.0f);  // 50 physics steps at 0.25 degrees, not scaled by time
  EXPECT_NEAR(Heading(*go), 12.5f, 0.3f);

  InputFeed pointer;
  pointer.PressMouseButton(1);
  // With the button held the turn per physics step is the axis value negated, so 2 gives -2
  // degrees. The tolerance of 2.1 below admits one step too many or too few.
  pointer.SetAxis("Mouse X", 2.0f);
  engine.RunFrames(1);  // input shows from the next frame
  const float before = Heading(*go);
  engine.RunSeconds(0.5f);  // 25 steps at -2 degrees
  EXPECT_NEAR(Turned(before, Heading(*go)), -50.0f, 2.1f);
}

TEST_F(MotionTest, TheCameraOrbitsTheCentreLookingAtIt) {
  GameObject* cam = GameObject::Create("Cam");
  cam->transform().SetPosition(glm::vec3(0.0f, 2.0f, -10.0f));
  GameObject* centre = GameObject::Create("Statue");
  centre->transform().SetPosition(glm::vec3(0.0f, 2.0f, 0.0f));
  auto* orbit = centre->AddComponent<RotateCameraAround>();
  orbit->cam = cam;
  engine.RunSeconds(3.0f);

  const glm::vec3 offset = cam->transform().position() - centre->transform().position();
  EXPECT_NEAR(glm::length(offset), 10.0f, 1e-3f);
  // The starting offset is (0, 0, -10), and atan2(0, -10) is 180 degrees. The check takes the
  // absolute difference, so it accepts an orbit in either direction.
  const float angle = glm::degrees(std::atan2(offset.x, offset.z));  // start: 180
  EXPECT_NEAR(std::abs(DeltaAngle(180.0f, angle)), 30.0f, 0.5f) << "10 degrees a second";
  // A dot product of 1 means the camera's forward axis points straight at the centre.
  EXPECT_NEAR(glm::dot(cam->transform().forward(), -glm::normalize(offset)), 1.0f, 1e-3f);
}

TEST_F(MotionTest, WithoutACameraTheMainCameraOrbitsThisObject) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition(glm::vec3(0.0f, 0.0f, -5.0f));
  GameObject* centre = GameObject::Create("Statue");
  // Neither cam nor ObjectLookAt is set, so the component has to fill both: the camera by its tag,
  // the target with its own transform.
  auto* orbit = centre->AddComponent<RotateCameraAround>();
  engine.RunSeconds(1.0f);
  EXPECT_EQ(orbit->cam.get(), cam);
  EXPECT_EQ(orbit->ObjectLookAt.get(), &centre->transform());
  // Ten degrees on a radius of 5 moves the camera sideways by about 5 x sin(10) = 0.87, well over
  // the 0.5 asked for.
  EXPECT_GT(std::abs(cam->transform().position().x), 0.5f);
}

}  // namespace
}  // namespace wildkin
