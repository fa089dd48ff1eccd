#include "menus/starting_coins.h"

#include <optional>

#include "game/saved_progress.h"
#include "menu_scene_test.h"
#include "platform/store/stores.h"
#include "platform/ui/text.h"

namespace wildkin {
namespace {

// The gift sits beside the main menu, whose coin text is written when it
// starts: the balance must already be there by then.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Coins", "components": [{"type": "Text"}]},
  {"name": "MainMenu", "components": [{"type": "MainMenu", "fields": {"ScoreText": "Coins"}}]},
  {"name": "Gift", "components": [{"type": "StartingCoins", "fields": {"coins": 300}}]}
]})";

struct Case {
  const char* name;
  std::optional<int> saved;  // the balance before the menu opens; none: never set
  int expected;
};

class StartingCoinsTest : public MenuSceneTest, public ::testing::WithParamInterface<Case> {};

TEST_P(StartingCoinsTest, OnlyAFreshSaveGetsTheStartingBalance) {
  const Case& c = GetParam();
  if (c.saved) SavedProgress::SetCoins(*c.saved);
  Open("MainMenu", kMenu);
  EXPECT_EQ(SavedProgress::GetCoins(), c.expected);
  EXPECT_EQ(Obj("Coins").GetComponent<Text>()->text, std::to_string(c.expected));
  // A second visit of the menu gives nothing more.
  Open("MainMenu", kMenu);
  EXPECT_EQ(SavedProgress::GetCoins(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Saves, StartingCoinsTest,
                         ::testing::Values(Case{"Fresh", std::nullopt, 300}, Case{"SpentToZero", 0, 0},
                                           Case{"WithCoins", 1250, 1250}, Case{"InDebt", -40, -40}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildkin
