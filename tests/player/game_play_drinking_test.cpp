/*
 * Runs drinks against the clock: the view and the buttons change at once, the progress bar fills
 * over four seconds, and thirst, health and mana are paid at the end, when play is handed back.
 * The parameterised test covers the caps, and the last test removes the animal halfway. The meters
 * component is disabled in the scene, so thirst changes only by what the drink adds.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/player/game_play_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::gameplay_test {
namespace {

using DrinkingTest = GamePlayTest;

TEST_F(DrinkingTest, DrinkTakesFourSecondsAndFillsThirstWithoutScore) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* water = AddVolume("Pond", "Water");
  BringInReach(engine, water);
  ASSERT_TRUE(s.drinkBtn->activeSelf());
  // Set below their maxima so the gains are visible: health 50 + 10 = 60, mana 20 + 5 = 25, thirst
  // 4 + 20 = 24.
  s.stat->health = 50;
  s.stat->mana = 20.0f;
  s.meters->CurrentDrinkStatus = 4.0f;
  const int expBefore = s.stat->exp;

  s.quest->DrinkWater();  // what the drink button does
  EXPECT_FALSE(s.drinkButton->interactable);
  EXPECT_FALSE(s.gameBtns->activeSelf());
  EXPECT_FALSE(s.mapPnl->activeSelf());
  EXPECT_EQ(s.animal->tag(), "Untagged");
  EXPECT_TRUE(s.anim->GetBool("isEating"));
  EXPECT_TRUE(s.mainCam->activeSelf()) << "drinking keeps the main camera";
  EXPECT_FALSE(s.otherCam->activeSelf());
  EXPECT_FALSE(s.gp->inAction) << "only a meal is an action";

  RunSeconds(engine, 2.0f);
  EXPECT_NEAR(s.drinkFill->fillAmount(), 0.5f, 0.051f);
  RunSeconds(engine, 1.8f);  // 3.8 s in
  // Nothing is paid along the way: at 3.8 s thirst still has its starting value.
  EXPECT_FLOAT_EQ(s.meters->CurrentDrinkStatus, 4.0f);

  RunSeconds(engine, 0.4f);  // 4.2 s in
  EXPECT_FLOAT_EQ(s.meters->CurrentDrinkStatus, 24.0f);
  EXPECT_EQ(s.stat->health, 60);
  EXPECT_FLOAT_EQ(s.stat->mana, 25.0f);
  EXPECT_EQ(s.stat->exp, expBefore);
  EXPECT_EQ(s.quest->currentScore, 0);
  EXPECT_EQ(s.quest->EatCount, 0);
  EXPECT_TRUE(s.drinkButton->interactable);
  EXPECT_TRUE(s.gameBtns->activeSelf());
  EXPECT_TRUE(s.mapPnl->activeSelf());
  EXPECT_EQ(s.animal->tag(), "Player");
  EXPECT_FALSE(s.anim->GetBool("isEating"));
}

struct ThirstCase {
  float start;
  int size;
  float expected;
  friend void PrintTo(const ThirstCase& c, std::ostream* os) { *os << "thirst " << c.start << " of " << c.size; }
};

class ThirstCapTest : public GamePlayTest, public ::testing::WithParamInterface<ThirstCase> {};

TEST_P(ThirstCapTest, DrinkAddsTwentyUpToTheMeterSize) {
  const ThirstCase c = GetParam();
  GamePlayScene s = BuildGamePlayScene(engine);
  // Three points below the maximum, so a drink's 10 points would overshoot by 7 without the cap.
  s.stat->health = s.stat->maxHealth - 3;
  s.meters->DrinkStatus = c.size;
  s.meters->CurrentDrinkStatus = c.start;
  s.quest->DrinkWater();
  RunSeconds(engine, 4.2f);
  EXPECT_FLOAT_EQ(s.meters->CurrentDrinkStatus, c.expected);
  EXPECT_EQ(s.stat->health, s.stat->maxHealth) << "healing stops at the maximum";
}

// 15 + 20 = 35 is cut to a meter of 30 but fits into one of 40, and a full meter stays full. The
// last case starts below zero and ends at -2.5 + 20 = 17.5, so the start value is not raised to
// zero first.
INSTANTIATE_TEST_SUITE_P(Drinks, ThirstCapTest,
                         ::testing::Values(ThirstCase{15.0f, 30, 30.0f}, ThirstCase{30.0f, 30, 30.0f},
                                           ThirstCase{15.0f, 40, 35.0f}, ThirstCase{-2.5f, 30, 17.5f}),
                         test::NameFromValue{});

TEST_F(DrinkingTest, SurvivesTheAnimalGoingAwayMidDrink) {
  GamePlayScene s = BuildGamePlayScene(engine);
  s.quest->DrinkWater();
  RunSeconds(engine, 1.0f);
  Destroy(s.animal);
  // This passes the four-second mark, where the drink would otherwise end. The pointers to the
  // animal and its components must not be used from here on; the buttons hang on the canvas and
  // can still be read.
  RunSeconds(engine, 4.0f);
  EXPECT_FALSE(s.gameBtns->activeSelf()) << "nothing is handed back for an animal that is gone";
}

}  // namespace
}  // namespace wildkin::gameplay_test
