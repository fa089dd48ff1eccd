/*
 * Checks that opening the menu shows the name panel while the stored Started value is missing or
 * 0, and leaves it hidden once the value is 1.
 */
#include "menus/first_start_panel.h"

#include "game/saved_progress.h"
#include "menu_scene_test.h"
#include "platform/store/stores.h"

namespace wildkin {
namespace {

constexpr const char* kMenu = R"({"objects": [
  {"name": "NamePnl", "active": false},
  {"name": "AskName", "components": [{"type": "FirstStartPanel", "fields": {"panel": "NamePnl"}}]}
]})";

class FirstStartPanelTest : public MenuSceneTest {};

TEST_F(FirstStartPanelTest, AsksOnlyUntilTheFirstStartIsOver) {
  struct Case {
    int started;  // -1: never stored
    bool shown;
  };
  for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.started);
    Stores::Progress().DeleteAll();
    // For -1 nothing is written after DeleteAll, so the key is really absent; that must give the
    // same result as a stored 0.
    if (c.started >= 0) Stores::Progress().SetInt("Started", c.started);
    Open("MainMenu", kMenu);
    const FirstStartPanel* ask = Obj("AskName").GetComponent<FirstStartPanel>();
    ASSERT_TRUE(ask->panel);
    EXPECT_EQ(ask->panel->activeSelf(), c.shown);
  }
}

}  // namespace
}  // namespace wildkin
