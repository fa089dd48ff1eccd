/*
 * Runs the hunger and thirst meters and the level and health texts inside the full quest scene.
 * BuildWithBars hands the scene builder a configure step that adds the bars, then runs one frame,
 * so a test receives a scene whose saved statistics are already loaded. The tests read those
 * values, or empty a meter and let the quest controller's panels show the result.
 */
#include <gtest/gtest.h>

#include "player/health_bar_canvas_c.h"
#include "tests/story/quest_scene.h"

namespace wildkin {
namespace {

// The whole game screen: the quest controller wakes, activates the animal,
// and the status bars' start loads the saved statistics.
class MetersInQuestTest : public test::QuestTest {
 protected:
  test::QuestScene BuildWithBars() {
    test::QuestSceneOptions o;
    o.configure = [this](QuestManager& q) {
      auto* canvas = GameObject::Find("Canvas");
      bars = canvas->AddComponent<HealthBarCanvasC>();
      bars->player = q.MainStory[0].Player.Player;
      hpText = test::AddText("HpText", &canvas->transform());
      bars->hpText = hpText;
      auto* levelGroup = test::Hidden("LevelGroup", &canvas->transform());
      bars->LevelNo = test::AddText("LevelNo", &levelGroup->transform());
    };
    test::QuestScene s = BuildQuestScene(engine, o);
    engine.RunFrames(1);
    return s;
  }

  HealthBarCanvasC* bars = nullptr;
  Text* hpText = nullptr;
};

TEST_F(MetersInQuestTest, FreshInstallationStartsWithTheSavedDefaults) {
  test::QuestScene s = BuildWithBars();
  ASSERT_TRUE(s.animal->activeSelf()) << "the controller activated the chosen animal";
  EXPECT_EQ(PlayerStatus::ins.get(), s.meters);
  EXPECT_EQ(s.stat->level, 1);
  EXPECT_EQ(s.stat->maxHealth, 75);
  EXPECT_EQ(s.stat->maxMana, 50);
  EXPECT_EQ(s.stat->exp, 0);
  EXPECT_EQ(s.stat->maxExp, 75);
  EXPECT_EQ(s.meters->EatStatus, 30);
  EXPECT_EQ(s.meters->DrinkStatus, 30);
  EXPECT_EQ(s.quest->PlayerLevel, 1);
  EXPECT_EQ(bars->LevelNo->text, "1");
  EXPECT_EQ(hpText->text, "75/75");
}

TEST_F(MetersInQuestTest, StarvingOffersTheReviveOnceAndAReviveRefillsTheMeters) {
  test::QuestScene s = BuildWithBars();
  s.quest->StartGame();
  engine.RunFrames(1);
  // Only the meter is emptied here. The bar eases down after it and has to run out before the
  // offer is raised, which is why seconds are run and not one frame.
  s.meters->CurrentEatStatus = -0.5f;
  Seconds(10.0f);
  ASSERT_TRUE(s.revivePanel->activeSelf());
  EXPECT_FALSE(s.failurePanel->activeSelf()) << "a second failure was raised under the offer";

  s.quest->RevivePlayer(false);
  // Read before another frame runs, so no drain has been taken off the 30 yet.
  EXPECT_FLOAT_EQ(s.meters->CurrentEatStatus, 30.0f);
  Seconds(10.0f);
  EXPECT_FALSE(s.revivePanel->activeSelf()) << "the refilled bar climbs back before the next check";
  EXPECT_FALSE(s.failurePanel->activeSelf());
  // Ten seconds of drain cost about 1.2, so the bar is climbing towards 28.8 / 30, or 0.96.
  EXPECT_GT(s.meters->EatStatusBar->fillAmount(), 0.5f);
}

}  // namespace
}  // namespace wildkin
