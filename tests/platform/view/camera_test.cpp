/*
 * Checks how a camera maps between world, screen and viewport points. The fixture sets one camera
 * at (1, 2, 3) facing +x on a screen of 1920 by 1080, and the tests compare its rays and points
 * with values worked out by hand. Screen points are pixels from the bottom left, viewport points
 * run from 0 to 1, and z is the depth ahead of the camera. The screen size is shared static state,
 * so the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine_all.h"
#include "platform/view/camera.h"
#include "platform/view/screen.h"

namespace wildkin {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  // Rounding can push the cosine of two equal directions just past 1, where acos gives NaN, hence
  // the clamp. Neither vector may be zero, as it could not be normalised.
  return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

struct CameraTest : testing::Test {
  Engine engine;
  GameObject* go = nullptr;
  Camera* cam = nullptr;

  CameraTest() {
    Screen::Reset();
    go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    // Turned to look along +x, away from the origin, so a mix-up of local and
    // world axes shows.
    go->transform().SetPosition({1.0f, 2.0f, 3.0f});
    go->transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
    cam = go->AddComponent<Camera>();
  }
  ~CameraTest() override { Screen::Reset(); }
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  EXPECT_EQ(Camera::main(), cam);
  auto* untagged = GameObject::Create("other")->AddComponent<Camera>();
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never main";
  auto* second = GameObject::Create("second");
  second->SetTag("MainCamera");
  auto* secondCam = second->AddComponent<Camera>();
  // Two objects carry the tag now, but the camera on the first is disabled and so passed over.
  EXPECT_EQ(Camera::main(), secondCam);
  second->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->SetEnabled(true);
  EXPECT_EQ(Camera::main(), cam);
  (void)untagged;
}

TEST_F(CameraTest, CentreOfTheScreenLooksAlongForward) {
  const Ray ray = cam->ScreenPointToRay({960.0f, 540.0f, 0.0f});
  ExpectNear(ray.direction, {1.0f, 0.0f, 0.0f});
  // The ray starts on the near plane and not at the camera itself. As forward is +x, only x moves.
  ExpectNear(ray.origin, glm::vec3(1.0f, 2.0f, 3.0f) + glm::vec3(cam->nearClipPlane, 0.0f, 0.0f));
  const Ray viewport = cam->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  ExpectNear(viewport.direction, {1.0f, 0.0f, 0.0f});
}

TEST_F(CameraTest, RaysToTheEdgesSpanTheFieldOfView) {
  // Top edge: half the vertical field of view above forward.
  const Ray top = cam->ScreenPointToRay({960.0f, 1080.0f, 0.0f});
  // Half of the whole angle, so the camera is expected to start with a vertical field of view of
  // 60 degrees.
  EXPECT_NEAR(AngleBetween(top.direction, {1.0f, 0.0f, 0.0f}), 30.0f, 1e-3f);
  EXPECT_GT(top.direction.y, 0.0f);
  // Bottom-left corner (screen origin): down, and to the camera's left (+z
  // here, as the camera faces +x).
  const Ray corner = cam->ScreenPointToRay({0.0f, 0.0f, 0.0f});
  const float tanHalf = std::tan(glm::radians(30.0f));
  // For each unit ahead the view reaches tan 30 = 0.577 down and 0.577 * 1920 / 1080 = 1.026 to
  // the side.
  const glm::vec3 expected = glm::normalize(glm::vec3(1.0f, -tanHalf, tanHalf * 1920.0f / 1080.0f));
  ExpectNear(corner.direction, expected);
  ExpectNear(cam->ViewportPointToRay({0.0f, 0.0f, 0.0f}).direction, expected);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    bool orthographic;
    glm::vec3 screen;
  };
  for (const Case& c : {Case{false, {960.0f, 540.0f, 10.0f}}, Case{false, {0.0f, 0.0f, 5.0f}},
                        Case{false, {1700.0f, 90.0f, 42.5f}}, Case{true, {100.0f, 1000.0f, 3.0f}},
                        Case{true, {1919.0f, 1.0f, 0.5f}}}) {
    cam->orthographic = c.orthographic;
    const glm::vec3 world = cam->ScreenToWorldPoint(c.screen);
    // Looser than the default, because pixel values near 2000 carry a larger rounding error than
    // world units do.
    ExpectNear(cam->WorldToScreenPoint(world), c.screen, 2e-3f);
    const glm::vec3 viewport = cam->WorldToViewportPoint(world);
    ExpectNear(cam->ViewportToWorldPoint(viewport), world, 2e-3f);
  }
}

TEST_F(CameraTest, KnownPointsProjectWhereExpected) {
  // Straight ahead at 10 units lands in the centre, 10 deep.
  ExpectNear(cam->WorldToScreenPoint({11.0f, 2.0f, 3.0f}), {960.0f, 540.0f, 10.0f}, 1e-2f);
  // At the top edge of the view, 10 ahead.
  const float up = std::tan(glm::radians(30.0f)) * 10.0f;
  ExpectNear(cam->WorldToViewportPoint({11.0f, 2.0f + up, 3.0f}), {0.5f, 1.0f, 10.0f});
  // Behind the camera: negative depth.
  EXPECT_LT(cam->WorldToScreenPoint({-5.0f, 2.0f, 3.0f}).z, 0.0f);
}

TEST_F(CameraTest, OrthographicViewIsTwiceTheSizeHigh) {
  cam->orthographic = true;
  cam->orthographicSize = 5.0f;
  // The size is half the height, so half the width is 5 * 1920 / 1080 = 8.89.
  const float halfWidth = 5.0f * 1920.0f / 1080.0f;
  // Bottom-left at depth 2: right of the camera is -z when facing +x.
  ExpectNear(cam->ScreenToWorldPoint({0.0f, 0.0f, 2.0f}), {3.0f, -3.0f, 3.0f + halfWidth});
  // Orthographic rays all run along forward, and only the origin follows the screen point. The top
  // edge lies at y 2 + 5 = 7.
  const Ray ray = cam->ScreenPointToRay({0.0f, 1080.0f, 0.0f});
  ExpectNear(ray.direction, {1.0f, 0.0f, 0.0f});
  ExpectNear(ray.origin, {1.0f + cam->nearClipPlane, 7.0f, 3.0f + halfWidth});
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnPartOfTheScreen) {
  // The right half of the screen: 960 pixels wide with its centre at x 960 + 480 = 1440, which is
  // where the forward ray must now be.
  cam->rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
  EXPECT_EQ(cam->pixelWidth(), 960);
  EXPECT_NEAR(cam->aspect(), 960.0f / 1080.0f, 1e-6f);
  ExpectNear(cam->ScreenPointToRay({1440.0f, 540.0f, 0.0f}).direction, {1.0f, 0.0f, 0.0f});
  // The answer is in pixels of the whole screen, not of the part this camera covers.
  ExpectNear(cam->WorldToScreenPoint({11.0f, 2.0f, 3.0f}), {1440.0f, 540.0f, 10.0f}, 1e-2f);
}

TEST_F(CameraTest, ScreenSizeChangesTheAspect) {
  // Changed after the camera was made, so the aspect has to come from the size of the moment and
  // not from one kept since the start.
  Screen::width = 1080;
  Screen::height = 1920;
  EXPECT_NEAR(cam->aspect(), 1080.0f / 1920.0f, 1e-6f);
  ExpectNear(cam->ScreenPointToRay({540.0f, 960.0f, 0.0f}).direction, {1.0f, 0.0f, 0.0f});
}

}  // namespace
}  // namespace wildkin
