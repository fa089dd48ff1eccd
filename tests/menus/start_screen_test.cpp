/*
 * Checks that the start screen loads the scene at build index 1 after its delay, and that a shown
 * consent panel holds it back.
 */
#include "menus/start_screen.h"

#include "menu_scene_test.h"

namespace wildkin {
namespace {

// The start scene as content/scenes/Start.json wires it: the screen holds its
// move while the consent panel is up.
constexpr const char* kStart = R"({"objects": [
  {"name": "Consent", "active": SHOWN},
  {"name": "StartScreen", "components": [{"type": "StartScreen", "fields": {
    "autoNextAfter": 1.5, "holdWhileShown": "Consent"}}]}
]})";

class StartScreenTest : public MenuSceneTest {
 protected:
  void OpenStart(bool consentShown) {
    SceneManager::SetBuildList({"Start", std::string(scenes::kMainMenu)});
    std::string scene = kStart;
    // SHOWN stands bare in the template, so the text is no valid JSON until these five letters
    // become true or false.
    scene.replace(scene.find("SHOWN"), 5, consentShown ? "true" : "false");
    Open("Start", scene);
  }
  static std::string Active() { return SceneManager::GetActiveScene().name; }
};

TEST_F(StartScreenTest, MovesOnToBuildIndexOneAfterItsDelay) {
  OpenStart(false);
  engine.RunSeconds(1.4f);
  EXPECT_EQ(Active(), "Start");
  // 1.6 s in all, just past the 1.5 s delay.
  engine.RunSeconds(0.2f);
  EXPECT_EQ(SceneAfterAFrame(), scenes::kMainMenu);
}

TEST_F(StartScreenTest, StaysWhileTheConsentPanelIsUpAndMovesOnOnceItCloses) {
  OpenStart(true);
  engine.RunSeconds(5.0f);
  EXPECT_EQ(Active(), "Start") << "leaving would drop the consent question unanswered";
  Obj("Consent").SetActive(false);
  // The delay ran out during the 5 s, so one frame without the panel is enough to ask for the
  // load.
  engine.RunFrames(1);
  EXPECT_EQ(SceneAfterAFrame(), scenes::kMainMenu);
}

}  // namespace
}  // namespace wildkin
