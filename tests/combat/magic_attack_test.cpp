// Magic attacks: level gates, saved uses, the watch-video panel and its
// reward, the button refill and the mending for a slot without a skill.

#include <gtest/gtest.h>

#include "game/saved_progress.h"
#include "tests/combat/attack_scene.h"

namespace wildkin::test {
namespace {

using MagicAttackTest = AttackTest;

// Attack id 0 is the fire ball and 1 the energy ball; open says whether the level is enough.
struct GateCase {
  int id;
  int level;
  bool open;
};

class MagicGateTest : public AttackTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MagicGateTest, LevelGateShowsTheLockHintOrSpendsAUse) {
  const GateCase tc = GetParam();
  Build({.playerLevel = tc.level});
  Button* btn = tc.id == 0 ? fireBall : energyBall;
  attack->MagicAttack(tc.id);
  engine.RunFrames(1);
  if (tc.open) {
    EXPECT_FALSE(Hint(btn).activeSelf());
    EXPECT_EQ(SavedProgress::GetAtkCount(0, tc.id), 1);
    // The use is taken at the tap, 2 - 1 = 1, without waiting for the cast to finish.
    EXPECT_EQ(Left(tc.id), "1");
    return;
  }
  EXPECT_TRUE(Hint(btn).activeSelf());
  EXPECT_FALSE(Stores::Progress().HasKey(SavedProgress::AtkCount(0, tc.id)));
  EXPECT_EQ(Left(tc.id), "2");
  // A second tap while shown neither restarts the hint's timer nor spends anything.
  engine.RunFrames(60);
  // A restarted timer would hold the hint until about 2.5 s, so the last check at 1.55 s would
  // fail.
  attack->MagicAttack(tc.id);
  engine.RunFrames(27);  // 1.45 s after the first tap
  EXPECT_TRUE(Hint(btn).activeSelf());
  engine.RunFrames(6);  // 1.55 s
  EXPECT_FALSE(Hint(btn).activeSelf());
  EXPECT_EQ(casts, 0);
}

// Each attack is tried on both sides of its edge: the fire ball opens at level 5 and the energy
// ball at 14, the opening level itself included.
INSTANTIATE_TEST_SUITE_P(Levels, MagicGateTest,
                         ::testing::Values(GateCase{0, 4, false}, GateCase{0, 5, true}, GateCase{1, 13, false},
                                           GateCase{1, 14, true}));

TEST_F(MagicAttackTest, UsesRunOutOpenTheVideoPanelAndTheRewardGivesThree) {
  Build({});
  EXPECT_EQ(Left(0), "2");
  EXPECT_EQ(Left(1), "2");
  attack->MagicAttack(0);
  EXPECT_EQ(Left(0), "1");
  engine.RunFrames(60);
  EXPECT_EQ(casts, 1);

  // Written straight to the save without touching the label, so the refusal must come from the
  // saved count.
  SavedProgress::SetAtkCount(0, 0, 0);
  attack->MagicAttack(0);
  engine.RunFrames(60);
  EXPECT_EQ(casts, 1);
  EXPECT_TRUE(videoPanel->activeSelf());
  EXPECT_FALSE(gameBtns->activeSelf());
  EXPECT_FALSE(mapPnl->activeSelf());
  EXPECT_EQ(attack->refusedAttackId(), 0);

  SavedProgress::SetAtkCount(0, 1, 1);
  // The reward takes no argument: it pays the attack that was refused, 0 + 3 = 3.
  attack->watchVideoReward();
  EXPECT_EQ(SavedProgress::GetAtkCount(0, 0), 3);
  EXPECT_EQ(Left(0), "3");
  EXPECT_EQ(Left(1), "1");  // both labels refreshed
  EXPECT_FALSE(videoPanel->activeSelf());
  EXPECT_TRUE(gameBtns->activeSelf());
  EXPECT_TRUE(mapPnl->activeSelf());
  engine.RunFrames(60);
  EXPECT_EQ(casts, 1);  // the refused attack is not cast by the reward
}

TEST_F(MagicAttackTest, RewardCountsAnAbsentKeyAsNone) {
  Build({});
  // The labels show 2 for an absent key, but the reward counts it as 0, so the result is 3 and not
  // 5.
  attack->watchVideoReward();  // refused id defaults to the fire ball
  EXPECT_EQ(SavedProgress::GetAtkCount(0, 0), 3);
}

struct RefillCase {
  int id;
  int steps;
};

class RefillTest : public AttackTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, ButtonRefillsInTenthSecondStepsAndHoldsWhilePaused) {
  const RefillCase tc = GetParam();
  Build({});
  Button* btn = tc.id == 0 ? fireBall : energyBall;
  auto* image = btn->GetComponent<Image>();
  attack->MagicAttack(tc.id);
  ASSERT_FALSE(btn->interactable);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  const float from = Time::time;

  int steps = 0;
  float last = 0.0f;
  int frames = 0;
  while (!btn->interactable && frames < 2000) {
    // Two seconds in, both refills are part way. The 300 paused frames are not added to frames,
    // and game time stands still for them, so they do not upset the limits on took.
    if (frames == 120) {
      // Paused: nothing moves.
      Time::timeScale = 0.0f;
      const float held = image->fillAmount();
      engine.RunFrames(300);
      EXPECT_EQ(image->fillAmount(), held);
      EXPECT_FALSE(btn->interactable);
      Time::timeScale = 1.0f;
    }
    engine.RunFrames(1);
    ++frames;
    if (image->fillAmount() != last) {
      ++steps;
      last = image->fillAmount();
    }
  }
  ASSERT_TRUE(btn->interactable);
  EXPECT_EQ(steps, tc.steps);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  const float took = Time::time - from;
  // Each 0.1 s step can run over by up to one frame at 60 frames per second. For 41 steps that
  // allows 4.09 to 4.80 s, and for 101 steps 10.09 to 11.80 s.
  EXPECT_GE(took, 0.1f * static_cast<float>(tc.steps) - 0.01f);
  EXPECT_LE(took, (0.1f + 1.0f / 60.0f) * static_cast<float>(tc.steps) + 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, RefillTest, ::testing::Values(RefillCase{0, 41}, RefillCase{1, 101}));

TEST_F(MagicAttackTest, SlotWithoutSkillTemplateSkipsTheCastAndKeepsTheUse) {
  auto sink = std::make_shared<CaptureSink>();
  Log::AddSink(sink);
  Build({});
  attack->skill[1].skillPrefab.reset();
  attack->MagicAttack(1);
  engine.RunFrames(60);
  Log::RemoveSink(sink);
  EXPECT_TRUE(sink->Contains("skill slot 1 has no skill template"));
  EXPECT_EQ(casts, 0);
  EXPECT_EQ(SavedProgress::GetAtkCount(0, 1), 2);
  // The button and the casting flag must be left free, or the empty slot would block later
  // attacks.
  EXPECT_TRUE(energyBall->interactable);
  EXPECT_FALSE(attack->isCasting);
}

TEST_F(MagicAttackTest, SkillCostIsReducedByMpReduce) {
  struct Case {
    int mpReduce;
    float manaLeft;
  };
  Build({});
  // The skill costs 10 and mpReduce is a percentage off it: 30 leaves 7, so 100 - 7 = 93. At 150
  // the cast is free and mana ends at 100, not above.
  for (const Case& tc : {Case{0, 90.0f}, Case{30, 93.0f}, Case{150, 100.0f}}) {
    stat->mana = 100.0f;
    stat->hiddenStatus.mpReduce = tc.mpReduce;
    // Put back for each case, as three casts would use up the two a fresh game gives.
    SavedProgress::SetAtkCount(0, 0, 2);
    attack->MagicAttack(0);
    engine.RunFrames(90);  // the whole cast
    EXPECT_FLOAT_EQ(stat->mana, tc.manaLeft) << tc.mpReduce;
  }
}

}  // namespace
}  // namespace wildkin::test
