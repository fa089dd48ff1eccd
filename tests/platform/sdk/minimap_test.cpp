/*
 * Checks which markers the minimap lists, where it puts them relative to the player, and how it
 * moves its camera. The fixture connects a controller to a player and a camera object; tests add
 * markers, change range, zoom or rotation, and read the blips back. Blips are computed on request,
 * while the camera follows only when the engine steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/sdk/minimap_controller.h"
#include "platform/sdk/minimap_marker.h"
#include "platform/view/camera.h"
#include "platform/view/screen.h"

namespace wildkin {
namespace {

struct MinimapTest : testing::Test {
  Engine engine;
  GameObject* player = GameObject::Create("player");
  GameObject* cameraObject = GameObject::Create("minimap camera");
  MinimapController* map = GameObject::Create("minimap")->AddComponent<MinimapController>();

  MinimapTest() {
    Screen::Reset();
    // The player stands off the origin, so offsets measured from the origin by mistake would show.
    player->transform().SetPosition({5, 0, 3});
    map->player = &player->transform();
    map->minimapCamera = &cameraObject->transform();
  }
  MinimapMarker* Marker(const char* name, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go->AddComponent<MinimapMarker>();
  }
  // The result points into the vector passed in, so that vector must outlive it. Calls made with a
  // temporary list only compare the result with null.
  static const MinimapBlip* BlipOf(const std::vector<MinimapBlip>& blips, const MinimapMarker* m) {
    auto it = std::find_if(blips.begin(), blips.end(), [m](const MinimapBlip& b) { return b.marker == m; });
    return it == blips.end() ? nullptr : &*it;
  }
};

TEST_F(MinimapTest, HiddenMarkersLeaveTheMapAndShowBringsThemBack) {
  auto* den = Marker("den", {5, 0, 13});
  ASSERT_NE(BlipOf(MinimapController::VisibleMarkers(), den), nullptr);
  den->Hide();
  EXPECT_TRUE(den->hidden);
  EXPECT_EQ(BlipOf(MinimapController::VisibleMarkers(), den), nullptr);
  den->gameObject().SendMessage("Show");
  EXPECT_FALSE(den->hidden);
  EXPECT_NE(BlipOf(MinimapController::VisibleMarkers(), den), nullptr);
  den->gameObject().SendMessage("Hide");
  EXPECT_FALSE(den->IsShown());
}

TEST_F(MinimapTest, OnlyMarkersOnActiveObjectsThatAreEnabledAndAliveAreListed) {
  auto* shown = Marker("shown", {6, 0, 3});
  auto* inactive = Marker("inactive", {7, 0, 3});
  auto* disabled = Marker("disabled", {8, 0, 3});
  auto* destroyed = Marker("destroyed", {9, 0, 3});
  inactive->gameObject().SetActive(false);
  disabled->SetEnabled(false);
  Destroy(&destroyed->gameObject());
  auto blips = MinimapController::VisibleMarkers();
  ASSERT_EQ(blips.size(), 1u) << "a destroy pending this frame already leaves the map";
  EXPECT_EQ(blips[0].marker, shown);

  // The step lets the pending destroy finish. The three markers listed afterwards are the shown
  // one and the two switched back on.
  engine.Step(1.0f / 60.0f);
  inactive->gameObject().SetActive(true);
  disabled->SetEnabled(true);
  blips = MinimapController::VisibleMarkers();
  EXPECT_EQ(blips.size(), 3u);
}

TEST_F(MinimapTest, OffsetsAreMeasuredFromThePlayerInUnitsOfTheMapRadius) {
  auto* north = Marker("north", {5, 2, 13});
  auto* east = Marker("east", {30, 0, 3});
  auto* far = Marker("far", {5, 0, 63});
  map->range = 50.0f;

  struct Case {
    float zoom;
    glm::vec2 north, east;
    bool farInRange;
  };
  // The map offset is the distance in x and z times zoom, divided by range. North is 10 away: 10 /
  // 50 = 0.2, or 0.4 at zoom 2. Far is 60 away, which gives 1.2 and lies outside, but at zoom 0.5
  // only 0.6.
  const Case cases[] = {{1.0f, {0, 0.2f}, {0.5f, 0}, false}, {2.0f, {0, 0.4f}, {1.0f, 0}, false},
                        {0.5f, {0, 0.1f}, {0.25f, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    map->zoom = c.zoom;
    const auto blips = map->Markers();
    const MinimapBlip* n = BlipOf(blips, north);
    const MinimapBlip* e = BlipOf(blips, east);
    const MinimapBlip* f = BlipOf(blips, far);
    ASSERT_TRUE(n && e && f);
    // The world offset keeps the height difference of 2, which plays no part in the map offset.
    EXPECT_EQ(n->worldOffset, glm::vec3(0, 2, 10));
    EXPECT_NEAR(n->mapOffset.x, c.north.x, 1e-6f);
    EXPECT_NEAR(n->mapOffset.y, c.north.y, 1e-6f);
    EXPECT_NEAR(e->mapOffset.x, c.east.x, 1e-6f);
    EXPECT_NEAR(e->mapOffset.y, c.east.y, 1e-6f);
    EXPECT_TRUE(n->inRange);
    EXPECT_EQ(f->inRange, c.farInRange);
  }

  // Facing east, north is on the player's left and east straight ahead.
  map->zoom = 1.0f;
  map->rotateWithPlayer = true;
  // A yaw of 90 degrees turns the player to face +x. The marker 10 to the north moves to x = -0.2,
  // and the one 25 to the east to y = 0.5.
  player->transform().SetRotation(Euler(0, 90, 0));
  const auto blips = map->Markers();
  EXPECT_NEAR(BlipOf(blips, north)->mapOffset.x, -0.2f, 1e-5f);
  EXPECT_NEAR(BlipOf(blips, north)->mapOffset.y, 0.0f, 1e-5f);
  EXPECT_NEAR(BlipOf(blips, east)->mapOffset.x, 0.0f, 1e-5f);
  EXPECT_NEAR(BlipOf(blips, east)->mapOffset.y, 0.5f, 1e-5f);
}

TEST_F(MinimapTest, CameraStaysAboveThePlayerLookingDown) {
  map->height = 20.0f;
  engine.Step(1.0f / 60.0f);
  const Transform& cam = cameraObject->transform();
  EXPECT_EQ(cam.position(), glm::vec3(5, 20, 3));
  EXPECT_NEAR(cam.forward().y, -1.0f, 1e-6f);
  EXPECT_NEAR(cam.up().z, 1.0f, 1e-6f) << "north up";

  player->transform().SetPosition({-4, 1, 8});
  player->transform().SetRotation(Euler(0, 90, 0));
  engine.Step(1.0f / 60.0f);
  // The height is added to the player's own y: 1 + 20 = 21.
  EXPECT_EQ(cam.position(), glm::vec3(-4, 21, 8));
  EXPECT_NEAR(cam.up().z, 1.0f, 1e-6f) << "the player's turn leaves a north-up map alone";

  map->rotateWithPlayer = true;
  engine.Step(1.0f / 60.0f);
  EXPECT_NEAR(cam.up().x, 1.0f, 1e-5f) << "the player's facing is up on the map";
  EXPECT_NEAR(cam.forward().y, -1.0f, 1e-5f);
}

// What the minimap camera shows and what the blips say must agree, or the
// front end would draw icons away from the things they mark.
TEST_F(MinimapTest, BlipsLieWhereTheOrthographicMapCameraSeesTheirObjects) {
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographic = true;
  auto* a = Marker("a", {12, 0, 1});
  auto* b = Marker("b", {-20, 0, 30});
  map->zoom = 1.5f;
  map->range = 60.0f;
  for (bool rotate : {false, true}) {
    SCOPED_TRACE(rotate);
    map->rotateWithPlayer = rotate;
    // The odd angle is set in both passes, so the first one also shows that a north-up map ignores
    // it.
    player->transform().SetRotation(Euler(0, 37, 0));
    engine.Step(1.0f / 60.0f);
    // The view reaches range / zoom = 60 / 1.5 = 40 units from the centre to the upper edge.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 40.0f);
    for (const MinimapBlip& blip : map->Markers()) {
      const glm::vec3 v = camera->WorldToViewportPoint(blip.marker->transform().position());
      // Viewport coordinates run from 0 to 1 and are stretched to -1 to 1. The view is aspect
      // times as wide as it is high, so x is scaled by the aspect to come out in the same unit as
      // y. Without rotation marker a is 7 units east, 7 / 40 = 0.175.
      EXPECT_NEAR((v.x - 0.5f) * 2.0f * camera->aspect(), blip.mapOffset.x, 1e-4f);
      EXPECT_NEAR((v.y - 0.5f) * 2.0f, blip.mapOffset.y, 1e-4f);
    }
  }
  // Makes sure the loop above had both markers to compare and did not pass on an empty list.
  EXPECT_EQ(map->Markers().size(), 2u);
  (void)a;
  (void)b;
}

TEST_F(MinimapTest, NoPlayerMeansNoBlipsAndAStillCamera) {
  Marker("den", {0, 0, 0});
  Destroy(player);
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(map->Markers().empty());
  EXPECT_TRUE(MinimapController::VisibleMarkers().empty());
  // The camera is moved by hand, so a controller still following an old position would pull it
  // away in the next step.
  cameraObject->transform().SetPosition({1, 2, 3});
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(cameraObject->transform().position(), glm::vec3(1, 2, 3));
}

TEST(MinimapWithoutController, VisibleMarkersIsEmpty) {
  Engine engine;
  // The marker itself is active and enabled; the list is empty because no controller exists.
  GameObject::Create("den")->AddComponent<MinimapMarker>();
  EXPECT_TRUE(MinimapController::VisibleMarkers().empty());
}

}  // namespace
}  // namespace wildkin
