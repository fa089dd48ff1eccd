/*
 * Follows the care controller from its start through toy plays and washes to a completed level,
 * then covers hints, the guide, rewards and faults. A typical test opens the screen, drops an item
 * on the kid, runs frames until inAction clears and compares counters, bars, effects and the quest
 * controller's checkpoints. Checks in mid-action rely on a timeline counted from the drop: a 2.5 s
 * lead, then a mood fill of 0.01 per 0.1 s, then closing steps. The item count falls when the fill
 * ends but the checkpoint comes only at the end, so an action cut short between the two has to be
 * undone.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kidcare/kid_care_system.h"
#include "platform/engine/log.h"
#include "platform/store/stores.h"
#include "tests/kidcare/care_scene.h"

namespace wildkin::care_test {
namespace {

struct StartCase {
  int questIndex;
  int checkPoints;
  int toys;  // expected ToysCount and washCount
  // The text is "used : granted", where used is granted minus left. On a care level each kind is
  // granted half the target, rounded down: 7 / 2 = 3, nothing used, "0 : 3". Elsewhere 0 are
  // granted while the 9 from the scene stay, so used is 0 - 9 = -9.
  const char* counter;
};

// GoogleTest finds this through the argument's namespace, so it has to stay next to StartCase.
// Without it a failing case is printed as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << "quest " << c.questIndex << ", target " << c.checkPoints;
}

class KidCareStartTest : public CareTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(KidCareStartTest, SharesTheCheckpointTargetBetweenToysAndWashes) {
  const StartCase& c = GetParam();
  CareOptions o;
  o.questIndex = c.questIndex;
  o.checkPoints = c.checkPoints;
  CareScene s = c.questIndex == KidCareSystem::kCareQuestA || c.questIndex == KidCareSystem::kCareQuestB
                    ? Open(o)
                    : BuildCareScene(engine, o);
  // Quest 4 comes here with the scene only built. One frame runs before the care system is shown,
  // the same order that Open() keeps.
  if (!s.careSystem->activeSelf()) {  // off the care levels the screen is shown by hand
    engine.RunFrames(1);
    s.careSystem->SetActive(true);
    engine.RunFrames(1);
  }
  EXPECT_EQ(KidCareSystem::ins.get(), s.care);
  EXPECT_EQ(s.care->ToysCount, c.toys);
  EXPECT_EQ(s.care->washCount, c.toys);
  EXPECT_EQ(s.care->BonesCount, 0);
  EXPECT_EQ(s.toysLeft->text, c.counter);
  EXPECT_EQ(s.washLeft->text, c.counter);
  // The 2 is the level's meal target from CareOptions; no meal has been eaten yet.
  EXPECT_EQ(s.bonesLeft->text, "0 : 2");
  EXPECT_EQ(s.care->anim.get(), s.kidAnim);
}

INSTANTIATE_TEST_SUITE_P(Levels, KidCareStartTest,
                         ::testing::Values(StartCase{5, 6, 3, "0 : 3"}, StartCase{5, 7, 3, "0 : 3"},
                                           StartCase{15, 5, 2, "0 : 2"},
                                           // editor counts kept; no level share, so 0 granted
                                           StartCase{4, 6, 9, "-9 : 0"}));

class KidCareActionTest : public CareTest {
 protected:
  // Drops the item on the kid and waits for the action (and the item's return) to end.
  void Act(CareScene& s, DragDropScript& item) {
    DropAt(item, kToyZoneAt);
    // UntilIdle gives up after 20 s without failing. An action that gets stuck shows up in the
    // caller's checkpoint checks instead.
    UntilIdle(*s.care);
    Seconds(0.5f);
  }
};

// An odd target cannot be shared evenly: 7 / 2 gives 3 toys and 3 washes, so only 6 of the 7
// checkpoints can come from actions and the mood stops near 6/7.
TEST_F(KidCareActionTest, SixActionsOfASevenTargetLeaveTheMoodShortOfFull) {
  CareOptions o;
  o.checkPoints = 7;
  CareScene s = Open(o);
  for (int i = 0; i < 3; ++i) {
    Act(s, *s.toy);
    EXPECT_EQ(s.quest->checkPoints, 2 * i + 1);
    Act(s, *s.wash);
    EXPECT_EQ(s.quest->checkPoints, 2 * i + 2);
  }
  EXPECT_EQ(s.quest->checkPoints, 6);
  EXPECT_EQ(s.care->ToysCount, 0);
  EXPECT_EQ(s.care->washCount, 0);
  EXPECT_EQ(s.toysLeft->text, "3 : 3");
  EXPECT_EQ(s.washLeft->text, "3 : 3");
  EXPECT_LT(s.mood->fillAmount(), 1.0f);
  // The bar rises in steps of 0.01 and may pass its goal by up to one step, which is why the
  // tolerance is just over 0.01.
  EXPECT_NEAR(s.mood->fillAmount(), 6.0f / 7.0f, 0.011f);
  EXPECT_FALSE(s.joyEffect->activeSelf());

  // None left: a seventh drop is ignored.
  DropAt(*s.toy, kToyZoneAt);
  EXPECT_FALSE(s.care->inAction);
  EXPECT_TRUE(s.toy->gameObject().activeSelf());
}

TEST_F(KidCareActionTest, AllActionsOfASixTargetFillTheMoodAndShowThreeOfThree) {
  CareScene s = Open();
  for (int i = 0; i < 3; ++i) {
    Act(s, *s.toy);
    Act(s, *s.wash);
  }
  EXPECT_EQ(s.quest->checkPoints, 6);
  EXPECT_EQ(s.toysLeft->text, "3 : 3");
  EXPECT_EQ(s.washLeft->text, "3 : 3");
  // The last share ends at 6/6, so whatever the final step adds beyond it must not be left in the
  // bar.
  EXPECT_FLOAT_EQ(s.mood->fillAmount(), 1.0f);
  EXPECT_TRUE(s.joyEffect->activeSelf());  // shown by the last action, kept while full
  EXPECT_FALSE(s.quest->isCompleted);      // the meals are still missing
}

TEST_F(KidCareActionTest, ToyPlayRunsItsStepsInOrder) {
  CareScene s = Open();
  DropAt(*s.toy, kToyZoneAt);
  // Accepted: the item goes home hidden, the toy is shown and the kid is happy.
  EXPECT_TRUE(s.care->inAction);
  EXPECT_FALSE(s.toy->gameObject().activeSelf());
  EXPECT_EQ(s.toy->transform().localPosition(), kToyHome);
  EXPECT_TRUE(s.toyPlayed->activeSelf());
  EXPECT_TRUE(s.kidAnim->GetBool("Happy"));
  EXPECT_FLOAT_EQ(s.mood->fillAmount(), 0.0f);

  Seconds(2.6f);  // lead over: the mood rises 0.01 per 0.1 s
  EXPECT_TRUE(s.joyEffect->activeSelf());
  EXPECT_GT(s.mood->fillAmount(), 0.0f);
  // About 3.2 s after the drop the fill is still under way. The item can be seen again, yet its
  // count is not taken.
  Seconds(0.6f);  // 3 s after the drop the item is back
  EXPECT_TRUE(s.toy->gameObject().activeSelf());
  EXPECT_EQ(s.care->ToysCount, 3);

  // One share of a six target is 1/6 = 0.1667, reached by the 17th step at 0.17. That is 2.5 + 1.7
  // = 4.2 s after the drop, and this check falls at about 4.4 s.
  Seconds(1.2f);  // the fill reached 1/6: count taken, the kid calms down
  EXPECT_EQ(s.care->ToysCount, 2);
  EXPECT_GE(s.mood->fillAmount(), 1.0f / 6.0f);
  EXPECT_LT(s.mood->fillAmount(), 1.0f / 6.0f + 0.011f);
  EXPECT_FALSE(s.kidAnim->GetBool("Happy"));
  EXPECT_EQ(s.toysLeft->text, "1 : 3");
  // The count is already down but the checkpoint is still to come; it is granted only as the
  // action ends.
  EXPECT_EQ(s.quest->checkPoints, 0);
  EXPECT_TRUE(s.toyPlayed->activeSelf());

  UntilIdle(*s.care);
  EXPECT_FALSE(s.toyPlayed->activeSelf());
  EXPECT_EQ(s.quest->checkPoints, 1);
}

TEST_F(KidCareActionTest, WashKeepsTheKidDrinkingAfterTheWashObjectGoes) {
  CareScene s = Open();
  DropAt(*s.wash, kToyZoneAt);
  EXPECT_TRUE(s.washEffect->activeSelf());
  EXPECT_TRUE(s.kidAnim->GetBool("Drink"));
  // 2.5 s lead, 1.7 s of fill, 0.5 s: the wash object goes; 1.2 s more: the kid stops.
  Seconds(4.4f);
  EXPECT_EQ(s.care->washCount, 2);
  EXPECT_TRUE(s.washEffect->activeSelf());
  // Each check sits about 0.2 s after its event, which leaves room for the frames DropAt uses: 4.4
  // s for the fill ending at 4.2, 4.9 s for the object going at 4.7, 6.1 s for the kid stopping at
  // 5.9.
  Seconds(0.5f);
  EXPECT_FALSE(s.washEffect->activeSelf());
  EXPECT_TRUE(s.kidAnim->GetBool("Drink"));
  Seconds(1.2f);
  EXPECT_FALSE(s.kidAnim->GetBool("Drink"));
  EXPECT_TRUE(s.care->inAction);
  UntilIdle(*s.care);
  EXPECT_EQ(s.quest->checkPoints, 1);
}

TEST_F(KidCareActionTest, ToyDroppedDuringAWashIsIgnoredAndGlidesHome) {
  CareScene s = Open();
  DropAt(*s.wash, kToyZoneAt);
  Seconds(1.0f);
  DropAt(*s.toy, kToyZoneAt);
  EXPECT_TRUE(s.toy->gameObject().activeSelf());
  EXPECT_FALSE(s.toyPlayed->activeSelf());
  Seconds(3.0f);
  EXPECT_LT(glm::distance(s.toy->transform().localPosition(), kToyHome), DragDropScript::kHomeRadius);
  UntilIdle(*s.care);
  // The refused toy must not be queued: once the wash is over, all three toys are left and only
  // the wash has given a checkpoint.
  EXPECT_EQ(s.care->ToysCount, 3);
  EXPECT_EQ(s.care->washCount, 2);
  EXPECT_EQ(s.quest->checkPoints, 1);
}

TEST_F(KidCareActionTest, ToyOnAFullMoodIsIgnored) {
  CareScene s = Open();
  // Three toys are still left, so it has to be the full bar that turns the drop away, not the
  // count.
  s.mood->SetFillAmount(1.0f);
  DropAt(*s.toy, kToyZoneAt);
  EXPECT_FALSE(s.care->inAction);
  EXPECT_TRUE(s.toy->gameObject().activeSelf());
  EXPECT_EQ(s.care->ToysCount, 3);
}

TEST_F(KidCareActionTest, KindsWithoutAnActionDoNothing) {
  CareScene s = Open();
  for (Item_Type kind : {Item_Type::Bones, Item_Type::Cake, Item_Type::Milk, Item_Type::None}) {
    // Called directly, since an item dropped on the toy zone would already hold these kinds back.
    // An accepted item is hidden, so the bones staying visible shows that nothing began.
    s.care->PerformAction(kind, *s.bones);
    EXPECT_FALSE(s.care->inAction) << ItemTypeName(kind);
    EXPECT_TRUE(s.bones->gameObject().activeSelf()) << ItemTypeName(kind);
  }
}

// Closing the care screen mid-action, then opening it again.
struct CloseCase {
  // Also used as the test name, so it must be unique and made of letters and digits only.
  const char* what;
  Item_Type kind;
  float closeAfter;  // seconds after the drop
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }

class KidCareCloseTest : public CareTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(KidCareCloseTest, CutShortActionGrantsNothingAndTheScreenWorksAgain) {
  const CloseCase& c = GetParam();
  CareScene s = Open();
  DragDropScript& item = c.kind == Item_Type::Toy ? *s.toy : *s.wash;
  const glm::vec3 home = item.InitialPos;
  DropAt(item, kToyZoneAt);
  Seconds(c.closeAfter);
  s.quest->OpenCloseCare(false);
  // Time passes with the screen closed so that a step left over from the action would have a
  // chance to run and grant something.
  Seconds(5.0f);
  s.quest->OpenCloseCare(true);
  engine.RunFrames(1);

  EXPECT_FALSE(s.care->inAction);
  EXPECT_EQ(s.quest->checkPoints, 0);
  // In the toy case closed at 4.6 s the count had already dropped to 2, so a 3 here means the toy
  // was given back.
  EXPECT_EQ(s.care->ToysCount, 3);
  EXPECT_EQ(s.care->washCount, 3);
  EXPECT_EQ(s.toysLeft->text, "0 : 3");
  EXPECT_EQ(s.washLeft->text, "0 : 3");
  EXPECT_TRUE(item.gameObject().activeInHierarchy());
  EXPECT_EQ(item.transform().localPosition(), home);
  EXPECT_FALSE(s.toyPlayed->activeSelf());
  EXPECT_FALSE(s.washEffect->activeSelf());
  EXPECT_FALSE(s.kidAnim->GetBool("Happy"));
  // In the wash case closed at 5.5 s the wash object had gone but the kid was still drinking, so
  // the animation flag needs its own reset.
  EXPECT_FALSE(s.kidAnim->GetBool("Drink"));
  EXPECT_FALSE(s.toyDropEffect->activeSelf());

  // The same item plays through to its checkpoint now.
  DropAt(item, kToyZoneAt);
  EXPECT_TRUE(s.care->inAction);
  UntilIdle(*s.care);
  EXPECT_EQ(s.quest->checkPoints, 1);
}

// The times are tied to the action's timeline: 1.0 s is inside the 2.5 s lead, 3.0 s inside the
// fill that ends at 4.2, 4.6 s after the count is taken, and 5.5 s between the wash object going
// at 4.7 and the drinking ending at 5.9. If those delays change, these must move with them.
INSTANTIATE_TEST_SUITE_P(
    Moments, KidCareCloseTest,
    ::testing::Values(CloseCase{"ToyBeforeTheMoodRises", Item_Type::Toy, 1.0f},
                      CloseCase{"ToyAfterItsCountWasTaken", Item_Type::Toy, 4.6f},
                      CloseCase{"WashDuringTheFill", Item_Type::Wash, 3.0f},
                      CloseCase{"WashAfterItsObjectWent", Item_Type::Wash, 5.5f}),
    [](const auto& info) { return std::string(info.param.what); });

struct MealCase {
  int eaten;
  bool full;
};

class KidCareHungerTest : public CareTest, public ::testing::WithParamInterface<MealCase> {};

// The target is 2 meals. Eating 3 leaves the bar short of full just as 1 does, because the count
// is compared for equality.
TEST_P(KidCareHungerTest, HungerBarFillsOnlyWhenTheMealCountMeetsTheTargetExactly) {
  const MealCase& c = GetParam();
  CareScene s = BuildCareScene(engine);
  engine.RunFrames(1);
  s.quest->StartGame();
  // Switched on beforehand, so the cases that are not full prove that the screen turns the effect
  // off.
  s.eatEffect->SetActive(true);
  // Set before the screen opens, so that its first refresh already sees the meals.
  s.quest->EatCount = c.eaten;
  s.quest->OpenCloseCare(true);
  engine.RunFrames(1);
  EXPECT_EQ(s.bonesLeft->text, std::to_string(c.eaten) + " : 2");
  EXPECT_FLOAT_EQ(s.care->cp, static_cast<float>(c.eaten));
  EXPECT_EQ(s.hunger->fillAmount() >= 1.0f, c.full);
  EXPECT_EQ(s.eatEffect->activeSelf(), c.full);
}

INSTANTIATE_TEST_SUITE_P(Meals, KidCareHungerTest,
                         ::testing::Values(MealCase{0, false}, MealCase{1, false}, MealCase{2, true},
                                           MealCase{3, false}));

TEST_F(CareTest, MealCounterShowsTheCountOfTheLastRefresh) {
  CareScene s = Open();
  s.quest->EatCount = 1;
  EXPECT_EQ(s.bonesLeft->text, "0 : 2");
  // The text is written only by a refresh; changing EatCount alone leaves the old numbers
  // standing.
  s.care->UpdateStats();
  EXPECT_EQ(s.bonesLeft->text, "1 : 2");
}

TEST_F(CareTest, FinishedCareAndMealsCompleteTheLevel) {
  CareOptions o;
  // Shared out as 2 / 2 = 1 toy and 1 wash, so the two drops below use up the whole target.
  o.checkPoints = 2;
  o.eats = 1;
  CareScene s = Open(o);
  s.quest->EatCount = 1;
  DropAt(*s.toy, kToyZoneAt);
  UntilIdle(*s.care);
  EXPECT_FALSE(s.quest->isCompleted);
  DropAt(*s.wash, kToyZoneAt);
  UntilIdle(*s.care);
  EXPECT_EQ(s.quest->checkPoints, 2);
  EXPECT_TRUE(s.quest->isCompleted);
  // The meal was added after the screen opened, so a full bar means it was refreshed since then.
  EXPECT_FLOAT_EQ(s.hunger->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(s.mood->fillAmount(), 1.0f);
}

// Picking items up: drop-zone highlights and item hints.
TEST_F(CareTest, BonesHintShowsForOneAndAHalfSecondsAndIsNotRestarted) {
  CareScene s = Open();
  GameObject* hint = s.Hint(s.bonesLeft);
  s.bones->OnMouseDown();
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_FALSE(s.foodDropEffect->activeSelf());
  Seconds(1.0f);
  // This pick-up at 1.0 s must not extend the hint. A restarted timer would keep it up until 2.5
  // s, and the check at 1.55 s would fail.
  s.bones->OnMouseDown();
  EXPECT_TRUE(hint->activeSelf());
  Seconds(0.45f);
  EXPECT_TRUE(hint->activeSelf());
  Seconds(0.1f);  // 1.5 s after the first pick-up
  EXPECT_FALSE(hint->activeSelf());
  s.bones->OnMouseDown();  // shown again, for a full 1.5 s
  Seconds(1.4f);
  EXPECT_TRUE(hint->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(CareTest, PickingUpAToyOrWashShowsTheToyZoneUntilReleased) {
  CareScene s = Open();
  for (DragDropScript* item : {s.toy, s.wash}) {
    item->OnMouseDown();
    EXPECT_TRUE(s.toyDropEffect->activeSelf()) << item->name();
    item->OnMouseUp();
    EXPECT_FALSE(s.toyDropEffect->activeSelf()) << item->name();
  }
}

TEST_F(CareTest, PickingUpAToyWithNoneLeftOnlyHidesTheHints) {
  CareScene s = Open();
  s.care->ToysCount = 0;
  GameObject* hint = s.Hint(s.bonesLeft);
  // The hints start out hidden, so two are shown by hand to make the hiding visible.
  hint->SetActive(true);
  s.Hint(s.washLeft)->SetActive(true);
  s.toy->OnMouseDown();
  EXPECT_FALSE(s.toyDropEffect->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_FALSE(s.Hint(s.washLeft)->activeSelf());
  EXPECT_FALSE(s.Hint(s.toysLeft)->activeSelf());
}

// The care guide.
TEST_F(CareTest, FourIconGuideAddsThreeCheckpointsAndStoresCare) {
  CareScene s = Open();
  EXPECT_EQ(SavedProgress::GetCare(), 0);
  s.mapPnl->SetActive(true);
  // Advance i hides icon i - 1, shows icon i and adds one checkpoint. With four icons this works
  // for 1 to 3; the next advance finds no icon 4 and ends the guide.
  for (int i = 1; i <= 3; ++i) {
    s.care->initiateTutorial();
    EXPECT_EQ(s.care->step, i);
    EXPECT_EQ(s.quest->checkPoints, i);
    EXPECT_TRUE(s.guidePnl->activeSelf());
    EXPECT_EQ(s.guideText->text, "Step " + std::to_string(i));
    EXPECT_FALSE(s.handIcons[static_cast<size_t>(i - 1)]->activeSelf());
    EXPECT_TRUE(s.handIcons[static_cast<size_t>(i)]->activeSelf());
  }
  // Nothing is stored until the guide ends, so leaving it halfway does not count as having seen
  // it.
  EXPECT_FALSE(Stores::Progress().HasKey(SavedProgress::Care()));
  EXPECT_FALSE(s.mainCanvas->activeSelf());
  EXPECT_FALSE(s.mainCam->activeSelf());

  s.care->initiateTutorial();
  // The closing advance adds no checkpoint: four icons give three.
  EXPECT_EQ(s.quest->checkPoints, 3);
  EXPECT_FALSE(s.guidePnl->activeSelf());
  EXPECT_FALSE(s.handIcons[3]->activeSelf());
  EXPECT_EQ(SavedProgress::GetCare(), 1);
  EXPECT_TRUE(s.mainCanvas->activeSelf());
  EXPECT_TRUE(s.mainCam->activeSelf());
  EXPECT_TRUE(s.mapPnl->activeSelf());
  EXPECT_FALSE(s.care->Tut);

  // Ended: the panel is hidden, so the control does nothing any more.
  s.care->initiateTutorial();
  EXPECT_EQ(s.care->step, 4);
  EXPECT_EQ(s.quest->checkPoints, 3);
}

TEST_F(CareTest, GuideControlDoesNothingWhileThePanelIsHidden) {
  CareScene s = Open();
  s.guidePnl->SetActive(false);
  s.care->initiateTutorial();
  EXPECT_EQ(s.care->step, 0);
  EXPECT_EQ(s.quest->checkPoints, 0);
  EXPECT_TRUE(s.handIcons[0]->activeSelf());
}

TEST_F(CareTest, GuideWithoutHandIconsEndsOnTheFirstAdvance) {
  CareOptions o;
  // The scene builds the instruction texts from the same number, so that list is empty too.
  o.handIcons = 0;
  CareScene s = Open(o);
  s.care->initiateTutorial();
  EXPECT_EQ(s.quest->checkPoints, 0);
  EXPECT_EQ(SavedProgress::GetCare(), 1);
}

// Rewards.
TEST_F(CareTest, RewardIdsStoreFourItemsOfTheirKind) {
  struct Case {
    int id;
    int (*stored)();
    const char* kind;
  };
  CareScene s = Open();
  for (const Case c : {Case{0, &SavedProgress::GetCake, "Cake"}, Case{1, &SavedProgress::GetBone, "Bone"},
                       Case{2, &SavedProgress::GetMilk, "Milk"}, Case{3, &SavedProgress::GetToy, "Toy"}}) {
    // Checking for 0 just before each grant also catches an earlier id that wrote to the wrong
    // kind.
    EXPECT_EQ(c.stored(), 0) << c.kind;
    s.care->watchVideoToGetItems(c.id);
    EXPECT_EQ(c.stored(), 4) << c.kind;
  }
}

TEST_F(CareTest, UnknownRewardIdIsLoggedAndGrantsNothing) {
  CareScene s = Open();
  ScopedLogCapture log;
  // Ids 0 to 3 are known, so 4 and -1 lie just outside either end of the range.
  s.care->GiveReward(4);
  s.care->GiveReward(-1);
  EXPECT_TRUE(log.Contains("KidCareSystem: reward id 4"));
  EXPECT_TRUE(log.Contains("KidCareSystem: reward id -1"));
  for (const std::string& key : {SavedProgress::Cake(), SavedProgress::Bone(), SavedProgress::Milk(), SavedProgress::Toy()})
    EXPECT_FALSE(Stores::Progress().HasKey(key)) << key;
}

// Faults.
TEST_F(CareTest, LevelWithoutACheckpointTargetLeavesTheMoodAndStillCounts) {
  CareOptions o;
  o.questIndex = 4;  // off the care levels the editor counts stay
  o.checkPoints = 0;
  CareScene s = BuildCareScene(engine, o);
  engine.RunFrames(1);
  s.quest->checkPoints = 1;  // off target, so the mood bar is not set full
  s.careSystem->SetActive(true);
  // The care system is shown before the canvas, so the controller is there when the items start.
  s.careCanvas->SetActive(true);
  engine.RunFrames(1);
  ScopedLogCapture log;
  DropAt(*s.toy, kToyZoneAt);
  UntilIdle(*s.care);
  EXPECT_TRUE(log.Contains("KidCareSystem: 'CareSystem' level 4 has no checkpoint target"));
  EXPECT_FLOAT_EQ(s.mood->fillAmount(), 0.0f);
  // Without a target there is no share to fill, but the play still counts: checkpoints go from 1
  // to 2 and toys from 9 to 8.
  EXPECT_EQ(s.quest->checkPoints, 2);
  EXPECT_EQ(s.care->ToysCount, 8);
}

TEST_F(CareTest, WithoutAQuestControllerTheScreenLogsAndStaysStill) {
  CareScene s = BuildCareScene(engine);
  engine.RunFrames(1);
  s.quest->gameObject().SetActive(false);
  // The shared pointer is cleared as well as the object being hidden, so that the care
  // controller's lookup comes back empty.
  QuestManager::ins.Reset();
  ScopedLogCapture log;
  s.careSystem->SetActive(true);
  s.careCanvas->SetActive(true);
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains("KidCareSystem: 'CareSystem' found no quest controller"));
  DropAt(*s.toy, kToyZoneAt);
  UntilIdle(*s.care);
  // The action must come to its end without a quest controller; otherwise inAction would stay set
  // and block later drops.
  EXPECT_FALSE(s.care->inAction);
  EXPECT_EQ(s.care->ToysCount, 8);  // editor count, one play taken
}

}  // namespace
}  // namespace wildkin::care_test
