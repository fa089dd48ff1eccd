// Revive, reward videos, the call buttons' unlock rules, the care screen,
// pause, a lost race and cut scenes.

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/anim/animator.h"
#include "quest_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::test {
namespace {

// Records what was asked for; the test decides when a video is watched.
class FakeRewardedAds final : public RewardedAds {
 public:
  std::vector<int> requests;
  void ShowRewardedAds(int placement) override { requests.push_back(placement); }
  bool IsRewardedReady() override { return true; }
  // The event is static and carries no hint of who asked for the video, so listeners have to
  // decide for themselves whether it is theirs.
  static void Watched() { onRewardedVideoAdCompletedEvent.Invoke(); }
};

class QuestRewardsTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    // Points at the fixture's own member, so the fake lasts as long as the test. A test that wants
    // no service clears the pointer afterwards.
    RewardedAds::service = &ads;
  }
  // The animal died: the revive offer is up, health and mana are gone.
  static void Die(QuestScene& s) {
    s.stat->health = 0;
    s.stat->mana = 0.0f;
    s.stat->dead = true;
    // Low values, so that ExpectBackInPlay can tell a refill from meters that were never touched.
    s.meters->CurrentEatStatus = 3.0f;
    s.meters->CurrentDrinkStatus = 4.0f;
    s.quest->QuestFail();
    ASSERT_TRUE(s.revivePanel->activeSelf());
  }
  // Checks that a revive undoes what the failure did to the controls, map, tag and sound, and that
  // it also refills both meters to their full values.
  static void ExpectBackInPlay(const QuestScene& s) {
    EXPECT_FALSE(s.stat->dead);
    EXPECT_FALSE(s.revivePanel->activeSelf());
    EXPECT_TRUE(s.gameBtns->activeSelf());
    EXPECT_TRUE(s.mapPnl->activeSelf());
    EXPECT_TRUE(s.pauseBtn->interactable);
    EXPECT_TRUE(s.animal->CompareTag("Player"));
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(s.meters->CurrentEatStatus, static_cast<float>(s.meters->EatStatus));
    EXPECT_EQ(s.meters->CurrentDrinkStatus, static_cast<float>(s.meters->DrinkStatus));
  }

  FakeRewardedAds ads;
};

// The revives flag tells which half of the test applies, and coinsAfter is the expected balance in
// either case.
struct CashCase {
  int coins;
  bool revives;
  int coinsAfter;
  int price = 0;  // QuestManager.reviveCost; 0: the field's default (1000)
  friend std::ostream& operator<<(std::ostream& os, const CashCase& c) {
    os << c.coins << " coins";
    if (c.price) os << " price " << c.price;
    return os;
  }
};
class ReviveForCoinsTest : public QuestRewardsTest, public ::testing::WithParamInterface<CashCase> {};

// Maximum health 75 and mana 50 (the stored defaults): 70 % is 52 and 35.
TEST_P(ReviveForCoinsTest, GivesSeventyPercentOnlyWhenTheBalanceCoversThePrice) {
  const CashCase& c = GetParam();
  SavedProgress::SetCoins(c.coins);
  QuestScene s = Play();
  if (c.price) s.quest->reviveCost = c.price;
  Die(s);
  s.quest->RevivePlayer(true);
  EXPECT_EQ(SavedProgress::GetCoins(), c.coinsAfter);
  // A refused revive must change nothing: the balance, the offer, the dead animal and the muted
  // sound stay as the failure left them.
  if (!c.revives) {
    EXPECT_TRUE(s.revivePanel->activeSelf()) << "the offer stays up";
    EXPECT_EQ(s.stat->health, 0);
    EXPECT_TRUE(s.stat->dead);
    EXPECT_EQ(AudioListener::volume, 0.0f);
    return;
  }
  EXPECT_EQ(s.stat->health, 52);
  EXPECT_EQ(s.stat->mana, 35.0f);
  // TotalScore must follow the balance after the price is taken.
  EXPECT_EQ(s.quest->TotalScore, c.coinsAfter);
  ExpectBackInPlay(s);
}

// The cases sit on both sides of the price. Exactly 1000 is enough and leaves 0, while 999 is one
// short. With the price at 400, 500 coins leave 100 and 399 are refused.
INSTANTIATE_TEST_SUITE_P(Balances, ReviveForCoinsTest,
                         ::testing::Values(CashCase{1500, true, 500}, CashCase{1000, true, 0},
                                           CashCase{999, false, 999}, CashCase{0, false, 0},
                                           CashCase{500, true, 100, 400}, CashCase{399, false, 399, 400}),
                         test::NameFromValue{});

TEST_F(QuestRewardsTest, ReviveByVideoGivesFortyPercentForFree) {
  SavedProgress::SetCoins(300);
  QuestScene s = Play();
  // Added by hand so that the test can see the Revive trigger being set.
  auto* animator = s.animal->AddComponent<Animator>();
  Die(s);
  // Purpose 1 is the revive and asks for placement 3. The request just raises the reward flag. The
  // grant comes with the completed event and gives 40 %: 30 of 75 health and 20 of 50 mana, with
  // the flag cleared again.
  s.quest->WatchVideoForReviveAndReward(1);
  EXPECT_EQ(ads.requests, std::vector<int>{3});
  EXPECT_TRUE(s.revivePanel->activeSelf()) << "nothing before the video is watched";
  FakeRewardedAds::Watched();
  EXPECT_EQ(s.stat->health, 30);
  EXPECT_EQ(s.stat->mana, 20.0f);
  EXPECT_EQ(SavedProgress::GetCoins(), 300);
  EXPECT_FALSE(s.quest->reward);
  EXPECT_TRUE(animator->GetTrigger("Revive"));
  ExpectBackInPlay(s);
}

// The share is added to what is left and then capped: floor(101 x 0.7) = 70, and 90 + 70 = 160 is
// cut to 101. For mana, 33 x 0.7 = 23.1 becomes 23.
TEST_F(QuestRewardsTest, RevivedHealthIsFlooredAndCappedAtTheMaximum) {
  QuestScene s = Play();
  s.stat->maxHealth = 101;
  s.stat->health = 90;  // 90 + 70 would pass the maximum
  s.stat->maxMana = 33;
  s.stat->mana = 0.0f;
  SavedProgress::SetCoins(1000);
  s.quest->RevivePlayer(true);
  EXPECT_EQ(s.stat->health, 101);
  EXPECT_EQ(s.stat->mana, 23.0f) << "floor(33 x 0.7)";
}

// Purpose 2 adds the current score to both the coins and the score itself, so each goes from 150
// to 300. The grant uses up the request and hides the button, so the second video finds nothing to
// pay.
TEST_F(QuestRewardsTest, DoubleRewardPaysTheScoreOnceMore) {
  QuestScene s = Play();
  s.quest->currentScore = 150;
  SavedProgress::SetCoins(150);  // already paid at completion
  s.quest->WatchVideoForReviveAndReward(2);
  FakeRewardedAds::Watched();
  EXPECT_EQ(SavedProgress::GetCoins(), 300);
  EXPECT_EQ(s.quest->currentScore, 300);
  EXPECT_EQ(s.scoreOnSuccess->text, "300");
  EXPECT_FALSE(s.dblRwrd->gameObject().activeSelf());
  FakeRewardedAds::Watched();  // a later video is someone else's
  EXPECT_EQ(SavedProgress::GetCoins(), 300);
}

// The purpose stays in ad after a request has been served. The reward flag alone tells whether
// this controller is waiting for a video.
TEST_F(QuestRewardsTest, VideoAskedForElsewhereGrantsNothingEvenWithAnOldPurpose) {
  QuestScene s = Play();
  s.quest->currentScore = 150;
  s.quest->ad = 2;
  s.quest->reward = false;
  FakeRewardedAds::Watched();
  EXPECT_EQ(SavedProgress::GetCoins(), 0);
  EXPECT_EQ(s.quest->currentScore, 150);
}

// With no service to show a video, the request must neither crash nor pay. It stays recorded until
// a completed event arrives.
TEST_F(QuestRewardsTest, WithoutAnAdServiceTheRequestStaysPending) {
  RewardedAds::service = nullptr;
  QuestScene s = Play();
  s.quest->currentScore = 150;
  s.quest->WatchVideoForReviveAndReward(2);
  EXPECT_TRUE(s.quest->reward);
  EXPECT_EQ(s.quest->ad, 2);
  EXPECT_EQ(SavedProgress::GetCoins(), 0);
}

// Deactivating the controller ends its subscription but keeps the request. The first video is
// therefore missed, and the one after reactivation pays the 100 exactly once.
TEST_F(QuestRewardsTest, ListensForVideosOnlyWhileActive) {
  QuestScene s = Play();
  s.quest->currentScore = 100;
  s.quest->WatchVideoForReviveAndReward(2);
  s.quest->gameObject().SetActive(false);
  FakeRewardedAds::Watched();
  EXPECT_EQ(SavedProgress::GetCoins(), 0);
  s.quest->gameObject().SetActive(true);
  FakeRewardedAds::Watched();
  EXPECT_EQ(SavedProgress::GetCoins(), 100);
}

// The run is at quest 0 and the clan needs quest 2, so the call shows the note, the button's first
// child, and brings out no companions.
TEST_F(QuestRewardsTest, ClanIsLockedUntilItsQuestWithAShortMessage) {
  QuestSceneOptions o;
  o.companions = 2;
  o.unlockClan = 2;
  QuestScene s = Play(o);
  GameObject& note = s.clanBtn->transform().GetChild(0)->gameObject();
  s.quest->CallyourClan();
  EXPECT_TRUE(note.activeSelf());
  EXPECT_EQ(note.GetComponent<Text>()->text, QuestManager::kClanLockedMessage);
  EXPECT_EQ(std::string(QuestManager::kClanLockedMessage), "Unlocks after you Build your Clan.");
  Seconds(1.0f);
  s.quest->CallyourClan();  // still up: not shown again, so its timer stands
  // This is 1.6 s after the first press, just past the note's 1.5 s. Had the second press
  // restarted the timer, the note would stay up until 2.5 s.
  Seconds(0.6f);
  EXPECT_FALSE(note.activeSelf());
  for (GameObject* c : s.companions) EXPECT_FALSE(c->activeSelf());
}

TEST_F(QuestRewardsTest, ClanComesOnceItsQuestIsReachedAndOnlyOncePerRun) {
  SavedProgress::SetQuest(0, 2);
  QuestSceneOptions o;
  // Gives the story four quests, so the stored index 2 is a real one. It equals unlockClan, which
  // shows that reaching the quest is enough and it need not be completed.
  o.story.resize(4);
  o.companions = 2;
  o.unlockClan = 2;
  QuestScene s = Play(o);
  s.quest->CallyourClan();
  for (GameObject* c : s.companions) EXPECT_TRUE(c->activeSelf());
  // Enabled by hand, so that finding it disabled again proves the second call refused. No locked
  // note appears, since the clan is unlocked.
  s.clanBtn->interactable = true;
  s.quest->CallyourClan();
  EXPECT_FALSE(s.clanBtn->interactable) << "the clan is already out";
  EXPECT_FALSE(s.clanBtn->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(QuestRewardsTest, PetIsLockedUntilItsQuest) {
  QuestSceneOptions o;
  o.withPet = true;
  o.unlockPet = 1;
  QuestScene s = Play(o);
  GameObject& note = s.petBtn->transform().GetChild(0)->gameObject();
  s.quest->CallyourPet();
  EXPECT_TRUE(note.activeSelf());
  EXPECT_EQ(note.GetComponent<Text>()->text, "Unlocks when you get a Pet.");
  EXPECT_FALSE(s.pet->activeSelf());
  Seconds(1.6f);
  EXPECT_FALSE(note.activeSelf());

  // Changes the running index without a reload, which shows that the lock is checked at the time
  // of the call.
  s.quest->currentQuest = 1;
  s.quest->CallyourPet();
  EXPECT_TRUE(s.pet->activeSelf());
}

TEST_F(QuestRewardsTest, DrinkingStopsAHideAfterDelayLeavingItsObjectShown) {
  QuestSceneOptions o;
  o.unlockPet = 1;
  QuestScene s = Play(o);
  GameObject& note = s.petBtn->transform().GetChild(0)->gameObject();
  s.quest->CallyourPet();
  // DrinkWater stops the routine that would hide the note, so the note is still up at 2.0 s, well
  // past its usual 1.5 s.
  s.quest->DrinkWater();
  Seconds(2.0f);
  EXPECT_TRUE(note.activeSelf());
}

class CareTest : public QuestRewardsTest, public ::testing::WithParamInterface<int> {};

// The care screen opens at quests 5 and 15. Indices 6 and 16 check that it closes again right
// after them, and the story is sized to 17 so that index 16 exists.
TEST_P(CareTest, OpensOnlyAtTheCareQuests) {
  const int questIndex = GetParam();
  SavedProgress::SetQuest(0, questIndex);
  QuestSceneOptions o;
  o.story.resize(17);
  QuestScene s = Play(o);
  // The care screen hides the parent of gameBtns. activeSelf reports just an object's own flag, so
  // the parent has to be checked directly.
  GameObject* controls = s.gameBtns->transform().parent() ? &s.gameBtns->transform().parent()->gameObject() : nullptr;
  ASSERT_NE(controls, nullptr);
  const bool opens = questIndex == 5 || questIndex == 15;

  s.quest->OpenCloseCare(true);
  EXPECT_EQ(s.careSystem->activeSelf(), opens);
  EXPECT_EQ(s.animal->activeSelf(), !opens);
  EXPECT_EQ(controls->activeSelf(), !opens);
  EXPECT_EQ(s.mainCam->activeSelf(), !opens);
  EXPECT_EQ(s.mapPnl->activeSelf(), !opens);

  // Closing also runs in the cases where nothing was opened, and must leave the animal, the
  // controls and the camera showing there too.
  s.quest->OpenCloseCare(false);
  EXPECT_FALSE(s.careSystem->activeSelf());
  EXPECT_TRUE(s.animal->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_TRUE(s.mainCam->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(QuestIndices, CareTest, ::testing::Values(0, 5, 6, 15, 16), test::NameFromValue{});

TEST_F(QuestRewardsTest, PauseStopsGameTimeAndResumeRestartsIt) {
  QuestScene s = Play();
  s.quest->Pause();
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_TRUE(s.pausePanel->activeSelf());
  EXPECT_FALSE(s.pauseBtn->interactable);
  EXPECT_FALSE(s.gameBtns->activeSelf());
  EXPECT_FALSE(s.mapPnl->activeSelf());
  s.quest->Resume();
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(s.pausePanel->activeSelf());
  EXPECT_TRUE(s.pauseBtn->interactable);
  EXPECT_TRUE(s.gameBtns->activeSelf());
  EXPECT_TRUE(s.mapPnl->activeSelf());
}

// The completion's waits count game time. Five seconds of frames under the pause add nothing, and
// the full 2.0 s still has to pass after Resume.
TEST_F(QuestRewardsTest, PausedGameHoldsTheCompletion) {
  QuestSceneOptions o;
  o.story[0].kills = 1;
  QuestScene s = Play(o);
  s.quest->enemyDead = 1;
  s.quest->CheckQuestProgress();
  s.quest->Pause();
  Seconds(5.0f);
  EXPECT_FALSE(s.successPanel->activeSelf());
  s.quest->Resume();
  Seconds(2.1f);
  EXPECT_TRUE(s.successPanel->activeSelf());
}

// Goes straight to the failure panel with no revive offer, and unlike a declined revive it leaves
// the 90 points unpaid.
TEST_F(QuestRewardsTest, LostRaceShowsTheFailurePanelWithoutPaying) {
  QuestScene s = Play();
  s.quest->currentScore = 90;
  s.quest->RaceLost();
  EXPECT_TRUE(s.failurePanel->activeSelf());
  EXPECT_FALSE(s.mapPnl->activeSelf());
  EXPECT_FALSE(s.gameBtns->activeSelf());
  EXPECT_TRUE(s.animal->CompareTag("Untagged"));
  EXPECT_EQ(SavedProgress::GetCoins(), 0);
}

// Both grants run on the same scene, so the daily flag is the one thing that differs between the
// gain that counts and the one that doesn't.
TEST_F(QuestRewardsTest, ExperienceIsGrantedOutsideDailyMissionsOnly) {
  QuestScene story = Play();
  story.quest->GainExp(20);
  EXPECT_EQ(story.stat->exp, 20);
  story.quest->IsInDailyMission = true;
  story.quest->GainExp(20);
  EXPECT_EQ(story.stat->exp, 20);
}

struct CutSceneParts {
  GameObject* panel = nullptr;
  GameObject* content = nullptr;
  Text* lines[2] = {nullptr, nullptr};
};

// The lambda keeps a reference to parts and fills it in when the scene is built, so the caller's
// object must outlive the options and is empty until Play has run.
QuestSceneOptions WithCutScene(CutSceneParts& parts) {
  QuestSceneOptions o;
  o.configure = [&parts](QuestManager& q) {
    parts.panel = Hidden("DialogPanel");
    parts.content = Hidden("CutScene0");
    parts.lines[0] = AddText("Line0", &parts.panel->transform());
    parts.lines[1] = AddText("Line1", &parts.panel->transform());
    cutSceneManager scene;
    scene.Dialogues = {"Hi", "Bye"};
    scene.CutScene = parts.content;
    q.CutScenes = {scene};
    q.dialogPnl = parts.panel;
    q.dialogueText = {parts.lines[0], parts.lines[1]};
  };
  return o;
}

TEST_F(QuestRewardsTest, CutSceneTypesItsLinesThenLoadsTheQuest) {
  CutSceneParts parts;
  QuestScene s = Play(WithCutScene(parts));
  s.quest->PlayCutScene(0);
  EXPECT_TRUE(parts.panel->activeSelf());
  EXPECT_TRUE(parts.content->activeSelf());
  EXPECT_FALSE(s.mainCam->activeSelf());
  EXPECT_FALSE(s.gameBtns->activeSelf());
  // The first letter appears within the PlayCutScene call, before a frame has run.
  EXPECT_EQ(parts.lines[0]->text, "H");
  // The second letter is due at 0.05 s. The next line doesn't begin until 2 x 0.05 + 2 = 2.1 s, so
  // it must still be empty.
  Seconds(0.2f);
  EXPECT_EQ(parts.lines[0]->text, "Hi");
  EXPECT_EQ(parts.lines[1]->text, "");
  // 2 x 0.05 + 2, then 3 x 0.05 + 2, then 5 at quest 0: 9.25 s.
  Seconds(9.0f);
  EXPECT_EQ(parts.lines[1]->text, "Bye");
  EXPECT_TRUE(parts.panel->activeSelf());
  // The clock goes from 9.2 s to 9.6 s, across the end of the scene at 9.25 s.
  Seconds(0.4f);
  EXPECT_FALSE(parts.panel->activeSelf());
  EXPECT_FALSE(parts.content->activeSelf());
  EXPECT_TRUE(s.instructionPanel->activeSelf()) << "the quest is loaded again";
}

TEST_F(QuestRewardsTest, SkippingACutSceneShowsItsLinesAndLoadsTheQuest) {
  CutSceneParts parts;
  QuestScene s = Play(WithCutScene(parts));
  s.quest->PlayCutScene(0);
  // The skip comes long before the second line would start at 2.1 s, so "Bye" can only have come
  // from SkipCutScene.
  Seconds(0.1f);
  s.quest->SkipCutScene();
  EXPECT_EQ(parts.lines[0]->text, "Hi");
  EXPECT_EQ(parts.lines[1]->text, "Bye");
  EXPECT_FALSE(parts.panel->activeSelf());
  EXPECT_FALSE(parts.content->activeSelf());
  EXPECT_TRUE(s.instructionPanel->activeSelf());
  // Longer than the 9.25 s of the whole scene, so a routine left running would have had time to
  // change the lines.
  Seconds(10.0f);
  EXPECT_EQ(parts.lines[1]->text, "Bye") << "the typing routine was stopped";
}

}  // namespace
}  // namespace wildkin::test
