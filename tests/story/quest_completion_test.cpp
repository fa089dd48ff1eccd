// Completing a quest (timing, rewards, the saved index, the story end, daily
// missions), failing it, and the result panels' actions.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/scene_manager.h"
#include "quest_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::test {
namespace {

using QuestCompletionTest = QuestTest;

// The other options keep their defaults, so quest 0 here is met by a single KillOne call.
QuestSceneOptions OneKill() {
  QuestSceneOptions o;
  o.story[0].kills = 1;
  return o;
}

// Raises the counter and then asks for the check by hand, so no enemy has to exist or die in the
// scene. Once the targets are met, that check sets isCompleted before it returns, and the waits
// and the panel follow as frames run.
void KillOne(QuestScene& s) {
  s.quest->enemyDead += 1;
  s.quest->CheckQuestProgress();
}

// Reads the newest queued load before a frame carries it out, so a test can check where a panel
// action leads while its scene is still alive. The fallback matters because calling back() on an
// empty queue would be undefined.
std::string PendingLoad(Engine& engine) {
  const auto& pending = engine.sceneState().pending;
  return pending.empty() ? std::string("<none>") : pending.back().name;
}

struct TimingCase {
  bool mateLevel;
  float successAt;  // seconds after the last target was met
  // GoogleTest uses this operator to print the parameter when a case fails.
  friend std::ostream& operator<<(std::ostream& os, const TimingCase& c) {
    return os << (c.mateLevel ? "mate level" : "plain") << ", success at " << c.successAt << " s";
  }
};
class CompletionTimingTest : public QuestTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CompletionTimingTest, SuccessPanelComesAfterTheWaits) {
  const TimingCase& c = GetParam();
  QuestScene s = Play(OneKill());
  s.quest->isMateLevel = c.mateLevel;
  KillOne(s);
  EXPECT_TRUE(s.quest->isCompleted);
  EXPECT_FALSE(s.gameBtns->activeSelf()) << "controls hide at once";
  EXPECT_FALSE(s.mapPnl->activeSelf());
  EXPECT_TRUE(s.animal->CompareTag("Untagged"));

  // The plain case succeeds at 0.5 + 1.5 = 2.0 s, so this stops at 0.4 s. The mate level succeeds
  // at 6.5 s and stops at 4.9 s. Both are 0.1 s short of the end of the first wait.
  Seconds(c.successAt - 1.6f);
  EXPECT_TRUE(s.mainCam->activeSelf()) << "the camera switches after the first wait";
  Seconds(0.2f);
  EXPECT_FALSE(s.mainCam->activeSelf());
  EXPECT_FALSE(s.targetPnl->activeSelf());

  // Now 0.1 s before the end of the second wait: 1.9 s in the plain case, 6.4 s at a mate level.
  // The quest's objects must stay until the panel replaces them.
  Seconds(1.3f);
  EXPECT_FALSE(s.successPanel->activeSelf());
  EXPECT_TRUE(s.questObjects[0]->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(s.successPanel->activeSelf());
  EXPECT_FALSE(s.questObjects[0]->activeSelf());
  EXPECT_FALSE(s.pauseBtn->interactable);
  EXPECT_EQ(s.quest->currentQuest, 1);
  EXPECT_EQ(SavedProgress::GetQuest(0), 1);
  // The score started at zero, so it is the random bonus alone, from 100 to 299. The bonus can't
  // be predicted, so the coins and the panel text are compared with the score itself.
  EXPECT_GE(s.quest->currentScore, 100);
  EXPECT_LE(s.quest->currentScore, 299);
  EXPECT_EQ(SavedProgress::GetCoins(), s.quest->currentScore);
  EXPECT_EQ(s.scoreOnSuccess->text, std::to_string(s.quest->currentScore));
}

// Each sum is the first wait plus the second. The mate level lengthens just the first, from 0.5 s
// to 5 s.
INSTANTIATE_TEST_SUITE_P(Waits, CompletionTimingTest,
                         ::testing::Values(TimingCase{false, 0.5f + 1.5f}, TimingCase{true, 5.0f + 1.5f}),
                         test::NameFromValue{});

// The checks come before the first one's panel, at 1 s, and after it, at 4 s, and the last 3 s
// would be enough for another 2 s completion. The saved index is the strict proof, since two small
// bonuses such as 100 + 120 would still fit the score bounds.
TEST_F(QuestCompletionTest, RepeatedChecksDuringCompletionPayOnce) {
  QuestScene s = Play(OneKill());
  s.quest->currentScore = 80;
  KillOne(s);
  Seconds(1.0f);
  KillOne(s);
  Seconds(3.0f);
  KillOne(s);  // after the panel: still nothing more
  Seconds(3.0f);
  EXPECT_EQ(SavedProgress::GetQuest(0), 1);
  EXPECT_EQ(SavedProgress::GetCoins(), s.quest->currentScore);
  EXPECT_GE(s.quest->currentScore, 80 + 100);
  EXPECT_LE(s.quest->currentScore, 80 + 299);
}

// Kills and checkpoints must both reach their targets. Two kills with 0 of 1 checkpoints change
// nothing, even over 3 s, which is longer than the plain completion takes.
TEST_F(QuestCompletionTest, UnmetTargetsDoNotComplete) {
  QuestSceneOptions o;
  o.story[0].kills = 2;
  o.story[0].checkPoints = 1;
  QuestScene s = Play(o);
  KillOne(s);
  KillOne(s);
  Seconds(3.0f);
  EXPECT_FALSE(s.quest->isCompleted);
  s.quest->checkPoints = 1;
  s.quest->CheckQuestProgress();
  EXPECT_TRUE(s.quest->isCompleted);
}

TEST_F(QuestCompletionTest, FullExperienceWaitsForTheLevelUpSequence) {
  QuestScene s = Play(OneKill());
  // Experience at its maximum sends the completion down the deferred path: when the waits end it
  // sets expGained and hides the quest's objects, but leaves the panel, the payment and the saved
  // index to the level-up sequence.
  s.stat->exp = s.stat->maxExp;
  KillOne(s);
  Seconds(2.1f);
  EXPECT_TRUE(s.quest->expGained);
  EXPECT_FALSE(s.successPanel->activeSelf());
  EXPECT_FALSE(s.questObjects[0]->activeSelf());
  EXPECT_EQ(SavedProgress::GetQuest(0), 0) << "nothing is paid or saved yet";

  // The level-up that the completion's experience causes runs the sequence
  // (as the status rules start it), whose end completes the quest.
  s.stat->StartRoutine(s.gamePlay->UpgradePlayer());
  // Stops at 2.9 s and then at 3.1 s after the routine starts, on either side of the point where
  // the sequence completes the quest and clears expGained.
  Seconds(2.9f);
  EXPECT_FALSE(s.successPanel->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(s.successPanel->activeSelf());
  EXPECT_FALSE(s.quest->expGained);
  EXPECT_EQ(SavedProgress::GetQuest(0), 1);
  EXPECT_EQ(SavedProgress::GetCoins(), s.quest->currentScore);
}

TEST_F(QuestCompletionTest, ExperienceBelowItsMaximumCompletesAtOnce) {
  QuestScene s = Play(OneKill());
  // With room for 1000, the gain of at most 89 can't fill the bar, so the quest takes the direct
  // path and no level-up changes the value checked below.
  s.stat->exp = 0;
  s.stat->maxExp = 1000;
  KillOne(s);
  Seconds(2.1f);
  EXPECT_TRUE(s.successPanel->activeSelf());
  // The completion's experience comes after the panel: 25 to 89.
  EXPECT_GE(s.stat->exp, 25);
  EXPECT_LE(s.stat->exp, 89);
}

// The length is the number of story quests, and stored is the saved index the run starts from.
struct StoryEndCase {
  int length;
  int stored;
  friend std::ostream& operator<<(std::ostream& os, const StoryEndCase& c) {
    return os << "length " << c.length << ", quest " << c.stored;
  }
};
class StoryEndTest : public QuestTest, public ::testing::WithParamInterface<StoryEndCase> {};

// The story ends from index length - 2 on: 1 of 3 and 0 of 2. With a single quest that limit is
// -1, so index 0 is already past it and ends the story as well.
TEST_P(StoryEndTest, CompletingTheNextToLastQuestEndsTheStory) {
  const StoryEndCase& c = GetParam();
  SavedProgress::SetQuest(0, c.stored);
  QuestSceneOptions o;
  o.story.assign(static_cast<size_t>(c.length), QuestEntry{});
  // Whichever index is stored, the loaded quest can then be met by one KillOne.
  for (QuestEntry& q : o.story) q.kills = 1;
  QuestScene s = Play(o);
  ASSERT_FALSE(s.quest->GameEnd);
  KillOne(s);
  Seconds(2.1f);
  EXPECT_TRUE(s.quest->GameEnd);
  EXPECT_TRUE(s.questEndPanel->activeSelf());
  EXPECT_FALSE(s.successPanel->activeSelf());
  EXPECT_EQ(SavedProgress::GetQuest(0), c.stored) << "the saved index stays";
  EXPECT_EQ(s.quest->currentScore, 1000) << "no random bonus at the story end";
  EXPECT_EQ(SavedProgress::GetCoins(), 1000);
  EXPECT_EQ(s.scoreOnSuccess->text, "1000");
}

INSTANTIATE_TEST_SUITE_P(Lengths, StoryEndTest,
                         ::testing::Values(StoryEndCase{3, 1}, StoryEndCase{2, 0}, StoryEndCase{1, 0}),
                         test::NameFromValue{});

// With three quests the end begins at index 3 - 2 = 1, so index 0 must still take the ordinary
// path to the success panel.
TEST_F(QuestCompletionTest, QuestBeforeTheNextToLastDoesNotEndTheStory) {
  QuestSceneOptions o;
  o.story.assign(3, QuestEntry{});
  o.story[0].kills = 1;
  QuestScene s = Play(o);
  KillOne(s);
  Seconds(2.1f);
  EXPECT_FALSE(s.quest->GameEnd);
  EXPECT_TRUE(s.successPanel->activeSelf());
}

TEST_F(QuestCompletionTest, DailyMissionCompletesWhateverTheExperienceAndStoresTheNext) {
  // The daily state goes in before Play, because the scene reads it while loading. Mission 1 of
  // three leaves mission 2 to be stored as the next.
  SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  SavedProgress::SetCurrentDM(1);
  QuestSceneOptions o;
  o.missions = {QuestEntry{}, QuestEntry{}, QuestEntry{}};
  o.missions[1].kills = 2;
  QuestScene s = Play(o);
  // In story mode full experience would put off the panel. Here the panel must still come at 2.0
  // s, between the two stops at 1.9 s and 2.1 s.
  s.stat->exp = s.stat->maxExp;
  const int expBefore = s.stat->exp;
  KillOne(s);
  KillOne(s);
  Seconds(1.9f);
  EXPECT_FALSE(s.successPanel->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(s.successPanel->activeSelf());
  EXPECT_FALSE(s.missionObjects[1]->activeSelf());
  EXPECT_EQ(SavedProgress::GetDMProgress(), SavedProgress::kDailyCompleted);
  EXPECT_EQ(SavedProgress::GetCurrentDM(), 2);
  EXPECT_EQ(SavedProgress::GetQuest(0), 0) << "the story index is not touched";
  // A mission pays a fixed 500 on top of the same random 100 to 299 as a story quest.
  EXPECT_GE(s.quest->currentScore, 500 + 100);
  EXPECT_LE(s.quest->currentScore, 500 + 299);
  EXPECT_EQ(SavedProgress::GetCoins(), s.quest->currentScore);
  EXPECT_EQ(s.stat->exp, expBefore) << "no experience in daily mission mode";
}

// QuestFail works in two steps. The first call puts up the offer, hides the controls and mutes the
// sound without setting Failed or paying. A second call while the offer is up counts as declining
// it, sets Failed and pays the score as it stands, with no bonus.
TEST_F(QuestCompletionTest, FirstFailureOffersTheReviveSecondFailsAndPays) {
  QuestScene s = Play(OneKill());
  s.quest->currentScore = 140;
  s.quest->QuestFail();
  EXPECT_TRUE(s.revivePanel->activeSelf());
  EXPECT_FALSE(s.failurePanel->activeSelf());
  EXPECT_FALSE(s.youDied->activeSelf());
  EXPECT_FALSE(s.gameBtns->activeSelf());
  EXPECT_FALSE(s.mapPnl->activeSelf());
  EXPECT_TRUE(s.animal->CompareTag("Untagged"));
  EXPECT_EQ(AudioListener::volume, 0.0f);
  EXPECT_FALSE(s.quest->Failed);
  EXPECT_EQ(SavedProgress::GetCoins(), 0);

  s.quest->QuestFail();  // declined
  EXPECT_FALSE(s.revivePanel->activeSelf());
  EXPECT_TRUE(s.failurePanel->activeSelf());
  EXPECT_TRUE(s.quest->Failed);
  EXPECT_EQ(s.scoreOnFail->text, "140");
  EXPECT_EQ(SavedProgress::GetCoins(), 140);

  // The target is now met, and 3 s would be enough for the plain completion, so it is Failed that
  // holds it back.
  KillOne(s);
  Seconds(3.0f);
  EXPECT_FALSE(s.quest->isCompleted) << "a failed run never completes";
  EXPECT_FALSE(s.successPanel->activeSelf());
}

// The five values differ from one another, so a statistic saved under the wrong key would show.
TEST_F(QuestCompletionTest, NextQuestSavesTheStatisticsAndReloadsTheScene) {
  QuestScene s = Play(OneKill());
  s.stat->level = 3;
  s.stat->maxHealth = 96;
  s.stat->maxMana = 59;
  s.stat->exp = 12;
  s.stat->maxExp = 140;
  s.quest->NextQuest();
  EXPECT_FALSE(s.quest->OkPressed);
  EXPECT_EQ(SavedProgress::GetLevel(0), 3);
  EXPECT_EQ(SavedProgress::GetHP(0), 96);
  EXPECT_EQ(SavedProgress::GetMP(0), 59);
  EXPECT_EQ(SavedProgress::GetExp(0), 12);
  EXPECT_EQ(SavedProgress::GetMaxExp(0), 140);
  EXPECT_EQ(PendingLoad(engine), SceneManager::GetActiveScene().name);
}

TEST_F(QuestCompletionTest, DailyMissionPanelActionsSaveNothing) {
  SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  QuestSceneOptions o;
  o.missions = {QuestEntry{}};
  QuestScene s = Play(o);
  s.stat->level = 5;
  s.stat->maxHealth = 250;
  // A load is just queued until the next frame, so the three actions can run one after another on
  // the same scene. The stored level 1 and health 75 are the defaults, which shows that the
  // changed 5 and 250 were not written.
  s.quest->NextQuest();
  EXPECT_EQ(PendingLoad(engine), "MainMenu");
  s.quest->RetryQuest();
  s.quest->GotoHome();
  EXPECT_EQ(SavedProgress::GetLevel(0), 1);
  EXPECT_EQ(SavedProgress::GetHP(0), 75);
}

TEST_F(QuestCompletionTest, GotoHomeSavesHidesThePanelsAndGoesToTheMenu) {
  QuestScene s = Play(OneKill());
  s.failurePanel->SetActive(true);
  s.stat->level = 2;
  // Stands in for leaving from a paused game. The time scale is global and not part of the scene,
  // so GotoHome has to put it back to 1.
  Time::timeScale = 0.0f;
  s.quest->GotoHome();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(s.failurePanel->activeSelf());
  EXPECT_FALSE(s.youDied->activeSelf());
  EXPECT_EQ(SavedProgress::GetLevel(0), 2);
  EXPECT_EQ(PendingLoad(engine), "MainMenu");
}

TEST_F(QuestCompletionTest, ResetGameRestartsTheStoryKeepingTheStatistics) {
  // Neither stored value equals its default, so the index falling to 0 and the level staying at 4
  // can be told apart from a save that was wiped.
  SavedProgress::SetQuest(0, 2);
  SavedProgress::SetLevel(0, 4);
  QuestScene s = Play();
  s.quest->ResetGame();
  EXPECT_EQ(SavedProgress::GetQuest(0), 0);
  EXPECT_EQ(SavedProgress::GetLevel(0), 4);
  EXPECT_EQ(PendingLoad(engine), SceneManager::GetActiveScene().name);
}

TEST_F(QuestCompletionTest, LevelUpInFreePlayOpensTheQuestAtItsLevel) {
  QuestSceneOptions o;
  // The animal starts at level 1, below the level this quest needs, so its objects stay hidden and
  // the run begins in free play.
  o.story[0].setAfterLevel = 2;
  QuestScene s = Play(o);
  EXPECT_FALSE(s.questObjects[0]->activeSelf());
  // Hidden by hand, so that finding it shown again proves checkForQuest opened the quest. The
  // quest's objects still wait for StartGame.
  s.instructionPanel->SetActive(false);
  s.stat->level = 2;
  s.quest->checkForQuest();
  EXPECT_EQ(s.quest->PlayerLevel, 2);
  EXPECT_TRUE(s.instructionPanel->activeSelf());
  EXPECT_EQ(s.instruction->text, "Hunt the deer");
  EXPECT_FALSE(s.mapPnl->activeSelf());
  s.quest->StartGame();
  EXPECT_TRUE(s.questObjects[0]->activeSelf());
}

}  // namespace
}  // namespace wildkin::test
