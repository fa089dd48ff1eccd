// Experience, the quest's level gate, the saved level-up, and the player's
// death against the quest.

#include "combat/game_status_c.h"
#include "tests/combat/status_scene.h"

namespace wildkin::test {
namespace {

class ExperienceTest : public StatusTest {
 protected:
  // The animal at `level` with 0/100 experience, below its full health and
  // mana so a refill shows.
  StatusScene Build(int level, int setAfterLevel) {
    StatusSceneOptions o;
    o.playerLevel = level;
    o.setAfterLevel = setAfterLevel;
    StatusScene s = BuildStatusScene(engine, o);
    engine.RunFrames(1);
    // Written after the first frame, so these numbers replace whatever start-up left in the
    // fields.
    s.stat->level = level;
    s.stat->exp = 0;
    s.stat->maxExp = 100;
    s.stat->maxHealth = 100;
    s.stat->health = 10;
    s.stat->maxMana = 50;
    s.stat->mana = 5.0f;
    return s;
  }
};

TEST_F(ExperienceTest, LevelsUpOnceAndSavesUnderTheCharacterId) {
  StatusScene s = Build(1, 5);

  // The level costs the old maximum: 120 - 100 leaves 20. The maximum then grows by 25 to 39,
  // hence the bounds of 125 and 139, and health and mana refill to their raised maxima of 107 and
  // 53.
  s.stat->gainEXP(120);

  EXPECT_EQ(s.stat->level, 2);
  EXPECT_EQ(s.stat->exp, 20);
  EXPECT_GE(s.stat->maxExp, 125);
  EXPECT_LE(s.stat->maxExp, 139);
  EXPECT_EQ(s.stat->maxHealth, 107);
  EXPECT_EQ(s.stat->maxMana, 53);
  EXPECT_EQ(s.stat->health, 107);
  EXPECT_FLOAT_EQ(s.stat->mana, 53.0f);
  const int id = s.stat->characterId;
  ASSERT_EQ(id, 1);
  EXPECT_EQ(SavedProgress::GetLevel(id), 2);
  EXPECT_EQ(SavedProgress::GetHP(id), 107);
  EXPECT_EQ(SavedProgress::GetMP(id), 53);
  EXPECT_EQ(SavedProgress::GetExp(id), 20);
  EXPECT_EQ(SavedProgress::GetMaxExp(id), s.stat->maxExp);
  EXPECT_EQ(SavedProgress::GetLevel(0), 1);  // another animal's keys untouched
}

TEST_F(ExperienceTest, MaxExpGrowthCoversItsWholeRange) {
  // A gate at level 999 stays out of reach of the 400 level-ups below.
  StatusScene s = Build(1, 999);
  bool low = false, high = false;
  for (int i = 0; i < 400; ++i) {
    const int before = s.stat->maxExp;
    s.stat->LevelUp(0);
    const int grown = s.stat->maxExp - before;
    ASSERT_GE(grown, 25);
    ASSERT_LE(grown, 39);
    // Growth has 15 possible values, so 400 evenly spread draws all but surely hit both ends. A
    // range that is too narrow would pass the two asserts and fail only here.
    low |= grown == 25;
    high |= grown == 39;
  }
  EXPECT_TRUE(low && high);
}

TEST_F(ExperienceTest, GainsOnlyOneLevelHoweverLargeTheLeftOver) {
  StatusScene s = Build(1, 5);

  s.stat->gainEXP(1000);

  EXPECT_EQ(s.stat->level, 2);
  // 1000 - 100 = 900 stays as experience although it exceeds the new maximum; the left-over is not
  // tested again within the same gain.
  EXPECT_EQ(s.stat->exp, 900);
}

TEST_F(ExperienceTest, BelowTheMaximumNothingLevels) {
  StatusScene s = Build(1, 5);

  s.stat->gainEXP(99);

  EXPECT_EQ(s.stat->level, 1);
  EXPECT_EQ(s.stat->exp, 99);
  EXPECT_FLOAT_EQ(s.expBar->fillAmount(), 0.99f);
}

TEST_F(ExperienceTest, LevelGateFillsTheBarAndShowsTheMessageForItsTime) {
  // Level 3 has reached the gate at 3 with the quest still open. 90 + 30 = 120 is cut to the
  // maximum of 100, so the surplus 20 is lost.
  StatusScene s = Build(3, 3);
  s.stat->exp = 90;

  s.stat->gainEXP(30);

  EXPECT_EQ(s.stat->level, 3);
  EXPECT_EQ(s.stat->exp, 100);
  EXPECT_FLOAT_EQ(s.expBar->fillAmount(), 1.0f);
  EXPECT_EQ(s.expText->text, "100/100");
  EXPECT_EQ(SavedProgress::GetLevel(1), 3);
  EXPECT_TRUE(s.levelMsg->activeSelf());
  engine.RunFrames(140);  // 2.33 s
  EXPECT_TRUE(s.levelMsg->activeSelf());
  engine.RunFrames(20);  // past 2.5 s
  EXPECT_FALSE(s.levelMsg->activeSelf());

  // Completing the quest opens the gate: the next gain levels up.
  s.quest->isCompleted = true;
  // The bar was left full at 100/100, so 105 - 100 leaves 5.
  s.stat->gainEXP(5);
  EXPECT_EQ(s.stat->level, 4);
  EXPECT_EQ(s.stat->exp, 5);
}

TEST_F(ExperienceTest, TheGateStaysOpenAtTheStoryEnd) {
  StatusScene s = Build(3, 3);
  // Same level and gate as the test above, but isCompleted is not set here: GameEnd alone must let
  // the gain through. Exactly 100 of 100 is enough to level.
  s.quest->GameEnd = true;

  s.stat->gainEXP(100);

  EXPECT_EQ(s.stat->level, 4);
  EXPECT_FALSE(s.levelMsg->activeSelf());
}

class PlayerDeathTest : public StatusTest {};

TEST_F(PlayerDeathTest, AfterCompletionTheQuestDoesNotFail) {
  StatusScene s = BuildStatusScene(engine);
  engine.RunFrames(1);
  s.quest->TagPlayer(true);  // the quest is under way
  s.quest->isCompleted = true;
  // Switched on first, so finding it off afterwards proves the death did it.
  s.pauseBtn->interactable = true;

  s.stat->OnDamage(100000, 0);

  EXPECT_TRUE(s.stat->dead);
  EXPECT_FALSE(s.revivePanel->activeSelf());
  EXPECT_FALSE(s.failurePanel->activeSelf());
  EXPECT_FALSE(s.quest->Failed);
  EXPECT_FALSE(s.pauseBtn->interactable);
  EXPECT_FLOAT_EQ(s.hpBar->fillAmount(), 0.0f);
  EXPECT_EQ(s.hpText->text, "");
}

TEST_F(PlayerDeathTest, DuringTheQuestItFails) {
  StatusScene s = BuildStatusScene(engine);
  engine.RunFrames(1);
  s.quest->TagPlayer(true);

  // isCompleted is left alone here, so the same blow now counts against the quest.
  s.stat->OnDamage(100000, 0);

  // A first failure offers the revive.
  EXPECT_TRUE(s.revivePanel->activeSelf());
  EXPECT_FALSE(s.pauseBtn->interactable);
}

}  // namespace
}  // namespace wildkin::test
