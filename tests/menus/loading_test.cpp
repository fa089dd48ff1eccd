/*
 * Checks the timing of the loading screen, which starts the game scene after a second, and of the
 * overlay in the game, which removes itself after seven. Both are driven by simulated engine time.
 */
#include "menus/loading.h"

#include "menu_scene_test.h"
#include "menus/loading_panel.h"
#include "platform/ui/text.h"

namespace wildkin {
namespace {

constexpr const char* kLoading = R"({"objects": [
  {"name": "Tips", "active": false, "children": [{"name": "Tip", "components": [{"type": "Text"}]}]},
  {"name": "Loading", "components": [{"type": "loading", "fields": {
    "tipsPnl": TIPS, "tipsTextField": "Tips/Tip", "Tips": ["Drink often.", "Swim away."]}}]}
]})";

class LoadingTest : public MenuSceneTest {};

// The game scene starts loading 1 s after the screen starts, with a tip or
// without one.
TEST_F(LoadingTest, TheGameLoadsAfterOneSecond) {
  for (const char* tips : {"\"Tips\"", "null"}) {
    SCOPED_TRACE(tips);
    std::string scene = kLoading;
    // TIPS stands without quotes in the scene so that it can become either a quoted object name or
    // a JSON null.
    scene.replace(scene.find("TIPS"), 4, tips);
    Open("Loading", scene);
    loading* screen = GameObject::Find("Loading")->GetComponent<loading>();
    const bool withTips = screen->tipsPnl != nullptr;
    if (withTips) {
      EXPECT_TRUE(screen->tipsPnl->activeSelf());
      const std::string& tip = screen->tipsTextField->text;
      EXPECT_TRUE(tip == "Drink often." || tip == "Swim away.") << tip;
    } else {
      EXPECT_EQ(screen->tipsTextField->text, "") << "no panel, no tip";
    }
    engine.RunSeconds(0.95f);
    EXPECT_EQ(screen->AO, nullptr) << "not before 1 s";
    // The load may take several frames after it starts, so the test polls, with 60 frames as the
    // limit.
    const int frames = RunUntil([] { return SceneManager::GetActiveScene().name == "GamePlay"; }, 60);
    EXPECT_LT(frames, 60);
  }
}

TEST_F(LoadingTest, TheOverlayRunsTimeAndGoesAfterSevenSeconds) {
  Time::timeScale = 0.0f;  // left paused by the scene before
  Open("GamePlay", R"({"objects": [{"name": "Overlay", "components": [{"type": "loadingPanel"}]}]})");
  EXPECT_EQ(Time::timeScale, 1.0f);
  // 6.9 s is just short of the limit, and the further 0.2 s makes 7.1 s and passes it.
  engine.RunSeconds(6.9f);
  EXPECT_NE(GameObject::Find("Overlay"), nullptr);
  engine.RunSeconds(0.2f);
  EXPECT_EQ(GameObject::Find("Overlay"), nullptr);
}

}  // namespace
}  // namespace wildkin
