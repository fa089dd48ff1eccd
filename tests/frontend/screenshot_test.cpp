// Drawn pictures of real scenes: not blank, written as PNG, widgets where
// content puts them.

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "frontend_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/content/field_access.h"
#include "platform/net/png.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace wildkin::test {
namespace {

// Share of the picture its most common colour covers, and how many distinct
// colours (5 bits a channel) it has.
struct Variety {
  double dominantShare = 1.0;
  size_t colours = 0;
};

Variety VarietyOf(const Texture& t) {
  std::map<uint32_t, size_t> counts;
  for (size_t i = 0; i + 3 < t.pixels.size(); i += 4)
    ++counts[(uint32_t(t.pixels[i] >> 3) << 10) | (uint32_t(t.pixels[i + 1] >> 3) << 5) | uint32_t(t.pixels[i + 2] >> 3)];
  size_t top = 0;
  for (const auto& [c, n] : counts) top = std::max(top, n);
  return {static_cast<double>(top) / static_cast<double>(t.pixels.size() / 4), counts.size()};
}

// The start scene and two game fixtures (a quest world with enemies, the
// care screen) are drawn, saved and read back as pictures with content.
TEST_F(FrontEndTest, ScenesDrawPicturesThatAreNotBlank) {
  const char* scenes[] = {"content/scenes/Meadow.json", "tests/scenarios/fixtures/enemy_world/EnemyWorld.json",
                          "tests/scenarios/fixtures/care_quest/CareQuest.json", "tests/frontend/fixtures/HudWorld.json"};
  for (const char* scene : scenes) {
    SCOPED_TRACE(scene);
    Show(scene, 20);
    const auto file = temp_ / "shot.png";
    ASSERT_TRUE(front_.SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto picture = Png::Decode(bytes);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 720);
    const Variety v = VarietyOf(*picture);
    EXPECT_LT(v.dominantShare, 0.6) << "one colour fills most of the picture";
    EXPECT_GT(v.colours, 40u);
  }
}

// The sky is above the horizon and grass below it: the picture is the right
// way up and the world pass ran.
TEST_F(FrontEndTest, SkyAboveGrassBelow) {
  Show("content/scenes/Meadow.json", 5);
  const Texture t = front_.ReadFrame();
  auto at = [&](int x, int y) { return &t.pixels[(static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)) * 4]; };
  const uint8_t* sky = at(20, 10);
  const uint8_t* grass = at(20, t.height - 10);
  EXPECT_GT(sky[2], sky[0]) << "the top is blue";
  EXPECT_GT(grass[1], grass[0]) << "the bottom is green";
  EXPECT_GT(grass[1], grass[2]);
}

// Every shown canvas widget is drawn at the rectangle its Graphic gives,
// scaled to the window, and (in a laid-out scene) inside the window.
TEST_F(FrontEndTest, WidgetsAreDrawnWhereContentPlacesThem) {
  Show("tests/frontend/fixtures/HudWorld.json", 3);
  std::vector<Graphic*> shown;
  for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) c->CollectShown(shown);
  ASSERT_GT(shown.size(), 10u);
  const UiSpace& space = front_.space();
  for (Graphic* g : shown) {
    const std::string path = FieldAccess::PathOf(g->gameObject());
    SCOPED_TRACE(path);
    const DrawnWidget* drawn = front_.painter().FindDrawn(path);
    ASSERT_NE(drawn, nullptr) << "a shown widget was not drawn";
    const Rect expected = space.ToWindow(g->screenRect());
    EXPECT_NEAR(drawn->window.x, expected.x, 0.5f);
    EXPECT_NEAR(drawn->window.y, expected.y, 0.5f);
    EXPECT_NEAR(drawn->window.width, expected.width, 0.5f);
    EXPECT_NEAR(drawn->window.height, expected.height, 0.5f);
    EXPECT_GE(drawn->window.x, 0.0f);
    EXPECT_GE(drawn->window.y, 0.0f);
    EXPECT_LE(drawn->window.xMax(), static_cast<float>(space.windowWidth));
    EXPECT_LE(drawn->window.yMax(), static_cast<float>(space.windowHeight));
  }
  // Hidden widgets are not drawn.
  GameObject* tracker = GameObject::Find("Canvas/QuestTracker");
  ASSERT_NE(tracker, nullptr);
  tracker->SetActive(false);
  Frames(1);
  EXPECT_EQ(front_.painter().FindDrawn("Canvas/QuestTracker"), nullptr);
  EXPECT_EQ(front_.painter().FindDrawn("Canvas/QuestTracker/Goal"), nullptr);
}

}  // namespace
}  // namespace wildkin::test
