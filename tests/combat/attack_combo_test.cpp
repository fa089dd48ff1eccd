// Melee combos: the clip order while the attack key is held, the restart
// after a pause, and the block after the last clip.

#include <gtest/gtest.h>

#include "tests/combat/attack_scene.h"

namespace wildkin::test {
namespace {

using AttackComboTest = AttackTest;

TEST_F(AttackComboTest, HoldingTheKeyWalksTheComboThenPausesAndStartsOver) {
  Build({.clipLength = 1.0f});
  input.PressKey(KeyCode::A);
  std::vector<float> starts;  // game time each clip started
  RunUntil(
      [&] {
        const auto& h = clips->history();
        if (h.size() > starts.size()) starts.push_back(h.back().time);
        return starts.size() >= 4;
      },
      600);

  ASSERT_EQ(PlayedComboClips(), (std::vector<std::string>{"bite", "claw", "maul", "bite"}));
  EXPECT_EQ(hits, 3);  // the fourth clip's hit comes atkDelay1 later
  // Within the combo: atkDelay1 + attackSpeed (0.25 s) and a frame or two.
  EXPECT_LT(starts[1] - starts[0], 0.35f);
  EXPECT_LT(starts[2] - starts[1], 0.35f);
  // After the last clip: atkDelay1 + its length (1 s) with the controller blocked.
  EXPECT_GT(starts[3] - starts[2], 1.09f);
  EXPECT_LT(starts[3] - starts[2], 1.2f);
}

struct GapCase {
  float gap;  // seconds the key stays up past the first hit's attack window
  const char* second;
};

class AttackComboGapTest : public AttackTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(AttackComboGapTest, SecondPressContinuesOrRestartsTheCombo) {
  Build({});
  input.PressKey(KeyCode::A);
  RunUntil([&] { return hits == 1; }, 120);
  input.ReleaseKey(KeyCode::A);
  RunUntil([&] { return !attack->isCasting; }, 120);
  RunUntil([&] { return Time::time > attack->nextFire + GetParam().gap; }, 120);
  input.PressKey(KeyCode::A);
  RunUntil([&] { return PlayedComboClips().size() >= 2; }, 120);
  input.ReleaseKey(KeyCode::A);
  ASSERT_EQ(PlayedComboClips().size(), 2u);
  EXPECT_EQ(PlayedComboClips()[1], GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Gaps, AttackComboGapTest,
                         ::testing::Values(GapCase{0.2f, "claw"}, GapCase{0.7f, "bite"}));

TEST_F(AttackComboTest, AnimatorPauseAfterLastHitIsSevenTenthsWithOneCurrentClip) {
  // A long state: the pause counts clips, not the state's length.
  Build({.mecanim = true, .clipLength = 3.0f});
  input.PressKey(KeyCode::A);
  RunUntil([&] { return attack->atkDelayActive(); }, 600);
  ASSERT_TRUE(attack->atkDelayActive());
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(animator->GetCurrentClipCount(0), 1);
  const float from = Time::time;
  RunUntil([&] { return !attack->atkDelayActive(); }, 600);
  EXPECT_NEAR(Time::time - from, 0.7f, 2.5f / 60.0f);
  EXPECT_EQ(hits, 3);  // nothing while blocked
}

TEST_F(AttackComboTest, LegacyComboClipPlaysAtAttackSpeedWithoutChangingTheClip) {
  Build({});
  attack->attackAnimationSpeed = 2.0f;
  input.PressKey(KeyCode::A);
  RunUntil([&] { return !PlayedComboClips().empty(); }, 60);
  input.ReleaseKey(KeyCode::A);
  ASSERT_EQ(PlayedComboClips(), std::vector<std::string>{"bite"});
  const AnimationState* playing = nullptr;
  for (const auto& st : clips->states())
    if (st->clipName == "bite" && st->name != "bite") playing = st.get();
  ASSERT_NE(playing, nullptr);
  EXPECT_FLOAT_EQ(playing->speed, 2.0f);
  // Other drivers that play the clip keep its own speed.
  EXPECT_FLOAT_EQ(clips->GetClip("bite")->speed, 1.0f);
}

TEST_F(AttackComboTest, EmptyComboSlotLogsAndMakesNoHit) {
  auto sink = std::make_shared<CaptureSink>();
  Log::AddSink(sink);
  Build({});
  attack->attackCombo = {"", "", ""};
  input.PressKey(KeyCode::A);
  engine.RunFrames(30);
  Log::RemoveSink(sink);
  EXPECT_TRUE(sink->Contains(AttackTriggerC::kNoComboClip));
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(attack->isCasting);
}

TEST_F(AttackComboTest, WhileAttackSetMapsUnknownValuesToMeleeForward) {
  Build({});
  struct Case {
    int value;
    whileAtk expected;
  };
  for (const Case& tc : {Case{2, whileAtk::WalkFree}, Case{1, whileAtk::Immobile}, Case{0, whileAtk::MeleeFwd},
                         Case{5, whileAtk::MeleeFwd}, Case{-1, whileAtk::MeleeFwd}}) {
    attack->whileAttack = tc.expected == whileAtk::WalkFree ? whileAtk::Immobile : whileAtk::WalkFree;
    attack->WhileAttackSet(tc.value);
    EXPECT_EQ(attack->whileAttack, tc.expected) << tc.value;
  }
}

}  // namespace
}  // namespace wildkin::test
