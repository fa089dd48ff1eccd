/*
 * Follows the hunger and thirst meters from the saved statistics through drain, an empty bar and a
 * level-up. The first frame loads the save of the animal chosen by index and spreads it over
 * StatusC, the two meters, the quest controller's PlayerLevel and the canvas. After that frame the
 * tests set meters, time scale or panels directly and run more frames. Failure passes through the
 * quest controller, so it is read from the revive and failure panels, which exist only in scenes
 * built with a quest.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "game/saved_progress.h"
#include "platform/engine/log.h"
#include "tests/player/meters_scene.h"

namespace wildkin {
namespace {

using test::BuildMetersScene;
using test::MetersScene;

class PlayerStatusLoadTest : public test::MetersTest {};

TEST_F(PlayerStatusLoadTest, FreshInstallationLoadsTheStartingStatisticsAtTheFirstFrame) {
  MetersScene s = BuildMetersScene(engine, 0, /*withQuest=*/true);
  // The kit's own defaults differ from a fresh save, so a missing load shows.
  ASSERT_EQ(s.stat->maxHealth, 100);
  EXPECT_EQ(PlayerStatus::ins.get(), s.meters) << "published at wake-up";

  engine.RunFrames(1);
  EXPECT_EQ(s.stat->level, 1);
  EXPECT_EQ(s.stat->maxHealth, 75);
  EXPECT_EQ(s.stat->health, 75);
  EXPECT_EQ(s.stat->maxMana, 50);
  EXPECT_FLOAT_EQ(s.stat->mana, 50.0f);
  EXPECT_EQ(s.stat->exp, 0);
  EXPECT_EQ(s.stat->maxExp, 75);
  EXPECT_EQ(s.meters->EatStatus, 30);
  EXPECT_EQ(s.meters->DrinkStatus, 30);
  // The first frame already drains after loading: 0.12 a second over 1/60 of a second is 0.002,
  // hence a tolerance and not an exact 30.
  EXPECT_NEAR(s.meters->CurrentEatStatus, 30.0f, 0.01f);
  EXPECT_NEAR(s.meters->CurrentDrinkStatus, 30.0f, 0.01f);
  EXPECT_NEAR(s.eatBar->fillAmount(), 1.0f, 0.01f);
  EXPECT_EQ(s.quest->PlayerLevel, 1);
  // The status load refreshes the experience display.
  EXPECT_EQ(s.expText->text, "0/75");
  EXPECT_EQ(s.levelNo->text, "1");
  EXPECT_FLOAT_EQ(s.expBar->fillAmount(), 0.0f);
}

// Within each row the seven statistics all differ, so a field loaded from another field's key
// fails its check.
struct StoredAnimal {
  int animal;
  int level, hp, mp, exp, maxExp, eat, drink;
};
// GoogleTest calls this to name the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const StoredAnimal& a, std::ostream* os) { *os << "animal " << a.animal; }

class PlayerStatusStoredTest : public test::MetersTest, public ::testing::WithParamInterface<StoredAnimal> {};

TEST_P(PlayerStatusStoredTest, LoadsOnlyItsOwnAnimalsKeys) {
  const StoredAnimal& a = GetParam();
  SavedProgress::SetLevel(a.animal, a.level);
  SavedProgress::SetHP(a.animal, a.hp);
  SavedProgress::SetMP(a.animal, a.mp);
  SavedProgress::SetExp(a.animal, a.exp);
  SavedProgress::SetMaxExp(a.animal, a.maxExp);
  SavedProgress::SetEatStat(a.animal, a.eat);
  SavedProgress::SetDrinkStat(a.animal, a.drink);
  // Another animal's save must not leak into this one.
  const int other = a.animal == 0 ? 1 : 0;
  // These values appear in no row. For animal 2 the other index is 0, so a load that ignores the
  // index is caught as well.
  SavedProgress::SetLevel(other, 9);
  SavedProgress::SetHP(other, 999);
  SavedProgress::SetEatStat(other, 99);

  MetersScene s = BuildMetersScene(engine, a.animal, /*withQuest=*/true);
  engine.RunFrames(1);
  // The builder sets the index only on the meters, so for animal 2 the id on StatusC must have
  // been passed on during start-up.
  EXPECT_EQ(s.stat->characterId, a.animal);
  EXPECT_EQ(s.stat->level, a.level);
  EXPECT_EQ(s.stat->maxHealth, a.hp);
  EXPECT_EQ(s.stat->health, a.hp);
  EXPECT_EQ(s.stat->maxMana, a.mp);
  EXPECT_FLOAT_EQ(s.stat->mana, static_cast<float>(a.mp));
  EXPECT_EQ(s.stat->exp, a.exp);
  EXPECT_EQ(s.stat->maxExp, a.maxExp);
  EXPECT_EQ(s.meters->EatStatus, a.eat);
  EXPECT_EQ(s.meters->DrinkStatus, a.drink);
  EXPECT_NEAR(s.meters->CurrentEatStatus, static_cast<float>(a.eat), 0.01f);
  EXPECT_EQ(s.quest->PlayerLevel, a.level);
  EXPECT_EQ(s.levelNo->text, std::to_string(a.level));
}

INSTANTIATE_TEST_SUITE_P(Animals, PlayerStatusStoredTest,
                         ::testing::Values(StoredAnimal{0, 3, 89, 56, 10, 131, 50, 40},
                                           StoredAnimal{2, 7, 117, 68, 44, 240, 90, 70}));

TEST_F(PlayerStatusLoadTest, KeepingTheMetersLeavesHungerAndThirstAsTheyAre) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  s.meters->CurrentEatStatus = 12.0f;
  s.meters->CurrentDrinkStatus = 6.0f;
  s.stat->health = 10;

  s.meters->setStatus(true);
  EXPECT_FLOAT_EQ(s.meters->CurrentEatStatus, 12.0f);
  EXPECT_FLOAT_EQ(s.meters->CurrentDrinkStatus, 6.0f);
  // No frame has run since setStatus, so the bars must jump to their meters and not ease there: 12
  // / 30 is 0.4 and 6 / 30 is 0.2.
  EXPECT_FLOAT_EQ(s.eatBar->fillAmount(), 12.0f / 30.0f);
  EXPECT_FLOAT_EQ(s.drinkBar->fillAmount(), 6.0f / 30.0f);
  EXPECT_EQ(s.stat->health, 75) << "health is refilled either way";

  s.meters->setStatus(false);
  EXPECT_FLOAT_EQ(s.meters->CurrentEatStatus, 30.0f);
  EXPECT_FLOAT_EQ(s.meters->CurrentDrinkStatus, 30.0f);
  EXPECT_FLOAT_EQ(s.eatBar->fillAmount(), 1.0f);
}

TEST_F(PlayerStatusLoadTest, AStoredMeterSizeBelowOneFallsBackToTheStartingSize) {
  SavedProgress::SetEatStat(0, 0);
  // The capture has to exist before the first frame, because the load that reports the key runs
  // there.
  ScopedLogCapture log;
  MetersScene s = BuildMetersScene(engine, 0, /*withQuest=*/true);
  engine.RunFrames(60);
  EXPECT_EQ(s.meters->EatStatus, 30);
  EXPECT_TRUE(log.Contains(SavedProgress::EatStat(0))) << "the log names the key at fault";
  EXPECT_FALSE(s.revivePanel->activeSelf()) << "a bad save must not fail the quest on the first frame";
}

class PlayerStatusDrainTest : public test::MetersTest {};

TEST_F(PlayerStatusDrainTest, MetersDrainWithGameTime) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(600);  // 10 s; the load runs before the first frame's drain
  // Hunger loses 0.12 and thirst 0.07 per second of game time, so ten seconds leave 28.8 and 29.3.
  // The bar is allowed 0.01 because easing keeps it slightly behind a falling meter, by about
  // 0.0013 here.
  EXPECT_NEAR(s.meters->CurrentEatStatus, 30.0f - 0.12f * 10.0f, 1e-3f);
  EXPECT_NEAR(s.meters->CurrentDrinkStatus, 30.0f - 0.07f * 10.0f, 1e-3f);
  EXPECT_NEAR(s.eatBar->fillAmount(), s.meters->CurrentEatStatus / 30.0f, 0.01f) << "the bar follows the meter";
}

TEST_F(PlayerStatusDrainTest, PausedGameDoesNotDrainButTheBarsStillCatchUp) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  s.meters->CurrentEatStatus = 15.0f;
  Time::timeScale = 0.0f;
  engine.RunFrames(1);
  // One frame eases the bar a fixed share of the way: 1 + (0.5 - 1) x 0.05.
  EXPECT_NEAR(s.eatBar->fillAmount(), 0.975f, 1e-4f);
  const float drink = s.meters->CurrentDrinkStatus;
  // The remaining gap shrinks to 95 percent with each frame, so after 300 more it is far below the
  // 0.001 tolerance.
  engine.RunFrames(300);
  EXPECT_FLOAT_EQ(s.meters->CurrentEatStatus, 15.0f);
  EXPECT_FLOAT_EQ(s.meters->CurrentDrinkStatus, drink);
  EXPECT_NEAR(s.eatBar->fillAmount(), 0.5f, 1e-3f);

  Time::timeScale = 1.0f;
  engine.RunFrames(60);
  EXPECT_NEAR(s.meters->CurrentEatStatus, 15.0f - 0.12f, 1e-3f);
}

TEST_F(PlayerStatusDrainTest, SlowMotionDrainsInProportion) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  const float eat = s.meters->CurrentEatStatus;
  Time::timeScale = 0.5f;
  engine.RunFrames(120);  // 2 real seconds, 1 second of game time
  EXPECT_NEAR(s.meters->CurrentEatStatus, eat - 0.12f, 1e-3f);
}

// Starting values for both meters. A meter at -0.5 is already empty, so only its bar has still to
// run out; one at 20 loses little more than 1 during the test and cannot cause the failure itself.
struct EmptyCase {
  const char* name;
  float eat;
  float drink;
};
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class PlayerStatusFailTest : public test::MetersTest, public ::testing::WithParamInterface<EmptyCase> {};

// A second QuestFail would turn the revive offer into the failure panel, so
// "revive up, failure down" after many frames means exactly one call.
TEST_P(PlayerStatusFailTest, AnEmptyMeterOffersTheReviveOnce) {
  MetersScene s = BuildMetersScene(engine, 0, /*withQuest=*/true);
  engine.RunFrames(1);
  s.meters->CurrentEatStatus = GetParam().eat;
  s.meters->CurrentDrinkStatus = GetParam().drink;
  // The bar closes 5 percent of the gap per frame. Heading for about -0.017, it is still near 0.59
  // after ten frames, although the meter itself has been below zero all along.
  engine.RunFrames(10);
  EXPECT_FALSE(s.revivePanel->activeSelf()) << "the bar has to run out first";

  // The bar passes zero after roughly 80 frames, so the rest of the run is there to expose a
  // repeated failure.
  engine.RunFrames(600);
  EXPECT_TRUE(s.revivePanel->activeSelf());
  EXPECT_FALSE(s.failurePanel->activeSelf());
  EXPECT_FALSE(s.quest->Failed);
  EXPECT_LT(s.meters->CurrentEatStatus, GetParam().eat) << "the meters keep draining under the offer";
}

INSTANTIATE_TEST_SUITE_P(Meters, PlayerStatusFailTest,
                         ::testing::Values(EmptyCase{"Hunger", -0.5f, 20.0f}, EmptyCase{"Thirst", 20.0f, -0.5f},
                                           EmptyCase{"Both", -0.5f, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerStatusPanelTest : public test::MetersTest {};

TEST_F(PlayerStatusPanelTest, NoFailureWhileTheFailurePanelIsUp) {
  MetersScene s = BuildMetersScene(engine, 0, /*withQuest=*/true);
  engine.RunFrames(1);
  s.failurePanel->SetActive(true);
  s.meters->CurrentEatStatus = -1.0f;
  engine.RunFrames(600);
  // Shows that the bar did run out, so the missing offer is owed to the open failure panel and not
  // to too short a run.
  EXPECT_LE(s.eatBar->fillAmount(), 0.0f);
  EXPECT_FALSE(s.revivePanel->activeSelf());
  EXPECT_TRUE(s.failurePanel->activeSelf());
}

TEST_F(PlayerStatusPanelTest, FullMetersNeverFail) {
  MetersScene s = BuildMetersScene(engine, 0, /*withQuest=*/true);
  // Twenty seconds of drain take 2.4 off hunger and 1.4 off thirst, leaving both well above zero.
  engine.RunFrames(1200);
  EXPECT_FALSE(s.revivePanel->activeSelf());
  EXPECT_FALSE(s.failurePanel->activeSelf());
}

class PlayerStatusLevelUpTest : public test::MetersTest {};

TEST_F(PlayerStatusLevelUpTest, LevelUpGrowsBothMetersByTenRefillsThemAndSavesTheSizes) {
  // An index other than 0 lets the key check below tell this animal's save from the default one.
  const int animal = 1;
  MetersScene s = BuildMetersScene(engine, animal, /*withQuest=*/true);
  engine.RunFrames(1);
  s.meters->CurrentEatStatus = 4.0f;
  s.meters->CurrentDrinkStatus = 9.0f;
  s.stat->health = 20;
  // The level-up saves the grown statistics before growing the meters.
  SavedProgress::SetLevel(animal, 2);
  // Unlike the 75 of a fresh save, 82 proves that UpgradeStatus reads the health back from the
  // saved statistics.
  SavedProgress::SetHP(animal, 82);

  s.meters->UpgradeStatus();
  EXPECT_EQ(s.meters->EatStatus, 40);
  EXPECT_EQ(s.meters->DrinkStatus, 40);
  EXPECT_FLOAT_EQ(s.meters->CurrentEatStatus, 40.0f);
  EXPECT_FLOAT_EQ(s.meters->CurrentDrinkStatus, 40.0f);
  EXPECT_FLOAT_EQ(s.eatBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(s.drinkBar->fillAmount(), 1.0f);
  EXPECT_EQ(SavedProgress::GetEatStat(animal), 40);
  EXPECT_EQ(SavedProgress::GetDrinkStat(animal), 40);
  EXPECT_FALSE(Stores::Progress().HasKey(SavedProgress::EatStat(0))) << "another animal's key was written";
  EXPECT_EQ(s.stat->level, 2);
  EXPECT_EQ(s.stat->health, 82);
  EXPECT_EQ(s.quest->PlayerLevel, 2);
  EXPECT_EQ(s.levelNo->text, "2");

  // The second call must build on the grown size: 40 plus 10 is 50, whereas growing from the
  // starting size would give 40 again.
  s.meters->UpgradeStatus();
  EXPECT_EQ(SavedProgress::GetEatStat(animal), 50);
  EXPECT_EQ(SavedProgress::GetDrinkStat(animal), 50);
}

TEST_F(PlayerStatusLevelUpTest, GrownMetersAreWhatTheNextSceneLoads) {
  {
    MetersScene s = BuildMetersScene(engine);
    engine.RunFrames(1);
    s.meters->UpgradeStatus();
    // The next build makes another Wolf tagged Player and another Canvas, so the old pair must be
    // gone first; the extra frame lets the destruction take effect.
    Destroy(s.animal);
    Destroy(s.canvas);
    engine.RunFrames(1);
  }
  MetersScene next = BuildMetersScene(engine);
  engine.RunFrames(1);
  // The second scene has new components and gets nothing from the first but the saved progress, so
  // 40 shows that the grown size was stored.
  EXPECT_EQ(next.meters->EatStatus, 40);
  EXPECT_NEAR(next.meters->CurrentDrinkStatus, 40.0f, 0.01f);
}

}  // namespace
}  // namespace wildkin
