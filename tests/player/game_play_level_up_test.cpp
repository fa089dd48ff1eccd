/*
 * Runs the level-up sequence and samples the screen at chosen times: play is taken away, the quest
 * counters are cleared, the pop-ups come and go, play is handed back, and last the quest is
 * checked or a waiting completion is paid. The routine comes from GamePlay but is started on the
 * status component, which therefore owns it. Tests that skip AddPopUps get a shorter timeline,
 * because the pop-ups' waiting times fall away.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/player/game_play_scene.h"

namespace wildkin::gameplay_test {
namespace {

// The labels sit in different places: the health text is on a child of its pop-up, the stamina
// text on the pop-up object itself. Both have to be found and filled.
struct PopUps {
  GameObject* levelUp = nullptr;
  GameObject* hp = nullptr;
  Text* hpText = nullptr;
  GameObject* mp = nullptr;
  Text* mpText = nullptr;
  GameObject* change = nullptr;
};

// Must run before the sequence starts. The pop-ups begin hidden, so the timeline can see each one
// being switched on.
PopUps AddPopUps(GamePlayScene& s) {
  PopUps p;
  GameObject* canvas = GameObject::Find("Canvas");
  p.levelUp = Child("LevelUpPopUp", *canvas, false);
  p.hp = Child("HpEffext", *canvas, false);
  p.hpText = Child("Label", *p.hp)->AddComponent<Text>();
  p.mp = Child("MpEffect", *canvas, false);
  p.mpText = p.mp->AddComponent<Text>();
  p.change = Child("C_Effect", *s.animal, false);
  s.gp->LevelUpPopUp = p.levelUp;
  s.gp->HpEffext = p.hp;
  s.gp->MpEffect = p.mp;
  s.gp->C_Effect = p.change;
  return p;
}

// The sequence as the status component runs it at a level-up.
void StartLevelUpSequence(GamePlayScene& s) { s.stat->StartRoutine(s.gp->UpgradePlayer()); }

using LevelUpTest = GamePlayTest;

TEST_F(LevelUpTest, WithEveryPopUpTheSequenceFollowsItsTimeline) {
  GamePlayScene s = BuildGamePlayScene(engine);
  PopUps p = AddPopUps(s);
  // Set to different values above zero, so the reset to zero at the start of the sequence can be
  // seen.
  s.quest->enemyDead = 3;
  s.quest->EatCount = 2;
  s.quest->checkPoints = 1;
  s.quest->expGained = true;  // a completion is waiting for this level-up

  StartLevelUpSequence(s);
  EXPECT_EQ(s.animal->tag(), "Untagged");
  EXPECT_FALSE(s.mapPnl->activeSelf());
  EXPECT_FALSE(s.gameBtns->activeSelf());
  EXPECT_EQ(s.quest->enemyDead, 0);
  EXPECT_EQ(s.quest->EatCount, 0);
  EXPECT_EQ(s.quest->checkPoints, 0);
  EXPECT_TRUE(p.change->activeSelf());
  EXPECT_TRUE(s.anim->IsInState("Transform"));

  // (time, level-up, health, stamina shown)
  struct Moment {
    float at;
    bool levelUp, hp, mp;
  };
  // Samples lie on both sides of each change. The pop-ups overlap: at 2.1 s level-up and health
  // are both up, and at 3.1 s health and stamina are.
  const Moment timeline[] = {{0.4f, false, false, false}, {0.6f, true, false, false}, {1.9f, true, false, false},
                             {2.1f, true, true, false},   {2.6f, false, true, false}, {3.1f, false, true, true},
                             {3.6f, false, false, true},  {4.6f, false, false, false}};
  float now = 0.0f;
  for (const Moment& m : timeline) {
    // Runs the time since the previous sample, for example 1.9 - 0.6 = 1.3 s, so the entries must
    // be in rising order.
    RunSeconds(engine, m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_EQ(p.levelUp->activeSelf(), m.levelUp);
    EXPECT_EQ(p.hp->activeSelf(), m.hp);
    EXPECT_EQ(p.mp->activeSelf(), m.mp);
  }
  EXPECT_EQ(p.hpText->text, "Health +5");
  EXPECT_EQ(p.mpText->text, "Stamina +3");
  EXPECT_TRUE(p.change->activeSelf());
  EXPECT_EQ(s.animal->tag(), "Untagged");

  RunSeconds(engine, 5.6f - now);  // 0.5 + 1.5 + 1 + 2.5 = 5.5 s
  EXPECT_FALSE(p.change->activeSelf());
  EXPECT_EQ(s.animal->tag(), "Player");
  EXPECT_TRUE(s.mapPnl->activeSelf());
  EXPECT_TRUE(s.gameBtns->activeSelf());
  EXPECT_FALSE(s.successPanel->activeSelf());

  // Play came back by 5.6 s with the success panel still hidden; the completion follows by 6.1 s.
  RunSeconds(engine, 0.5f);  // 6.1 s
  EXPECT_TRUE(s.successPanel->activeSelf()) << "the waiting completion is paid";
  EXPECT_FALSE(s.quest->expGained);
}

TEST_F(LevelUpTest, WithoutPopUpsTheQuestCheckStillWaitsThreeSeconds) {
  GamePlayScene s = BuildGamePlayScene(engine);
  s.quest->expGained = true;
  StartLevelUpSequence(s);
  EXPECT_FALSE(s.anim->IsInState("Transform")) << "the change animation goes with the change effect";

  // Without pop-ups play returns between 2.4 s and 2.6 s, and the completion is paid between 2.9 s
  // and 3.1 s.
  RunSeconds(engine, 2.4f);
  EXPECT_EQ(s.animal->tag(), "Untagged");
  RunSeconds(engine, 0.2f);  // 2.6 s
  EXPECT_EQ(s.animal->tag(), "Player");
  EXPECT_FALSE(s.successPanel->activeSelf());
  RunSeconds(engine, 0.3f);  // 2.9 s
  EXPECT_FALSE(s.successPanel->activeSelf());
  RunSeconds(engine, 0.2f);  // 3.1 s
  EXPECT_TRUE(s.successPanel->activeSelf());
}

// Without a waiting completion the sequence ends in the quest check: the
// quest is opened when the new level is the one it is played at.
struct CheckCase {
  const char* name;
  int newLevel;
  bool opensQuest;
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class LevelUpQuestCheckTest : public GamePlayTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LevelUpQuestCheckTest, EndsInTheQuestCheck) {
  SceneOptions options;
  options.setAfterLevel = 2;  // quest 0 opens at level 2; the animal roams at level 1
  GamePlayScene s = BuildGamePlayScene(engine, options);
  ASSERT_FALSE(s.instructionPanel->activeSelf());
  // Written directly, without earning experience, so the sequence under test is the one started
  // below.
  s.stat->level = GetParam().newLevel;

  StartLevelUpSequence(s);
  // Just past the three-second mark at which the quest check comes when there are no pop-ups.
  RunSeconds(engine, 3.1f);
  EXPECT_EQ(s.instructionPanel->activeSelf(), GetParam().opensQuest);
  EXPECT_FALSE(s.successPanel->activeSelf());
  EXPECT_EQ(s.quest->PlayerLevel, GetParam().newLevel);
}

// The quest opens when the level equals its own, 2. Level 3 is the opening level of the next
// quest, but quest 0 is still the current one, so no panel appears.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUpQuestCheckTest,
                         ::testing::Values(CheckCase{"ReachesTheQuestLevel", 2, true},
                                           CheckCase{"BelowTheQuestLevel", 1, false},
                                           CheckCase{"PastTheQuestLevel", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelUpTest, AMealDoesNotStopTheSequenceTheStatusComponentRuns) {
  GamePlayScene s = BuildGamePlayScene(engine);
  s.quest->expGained = true;
  GameObject* carcass = AddCarcass("DeerBody");
  BringInReach(engine, carcass);

  StartLevelUpSequence(s);
  RunSeconds(engine, 1.0f);
  // The sequence runs on the status component, so it outlives this stop. Started on GamePlay it
  // would end here, and the completion would stay unpaid.
  s.gp->StartEating(false);  // stops every routine of GamePlay
  // 1 + 2.1 = 3.1 s since the start, past the completion although the meal is still going on.
  RunSeconds(engine, 2.1f);
  EXPECT_TRUE(s.successPanel->activeSelf());
}

}  // namespace
}  // namespace wildkin::gameplay_test
