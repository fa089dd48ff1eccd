// Taking the animal and its companions out of play and back (TagPlayer), and
// when the mate joins a quest.

#include <gtest/gtest.h>

#include "enemies/ai_set_c.h"
#include "player/ai_friend_c.h"
#include "player/follow_player.h"
#include "quest_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::test {
namespace {

using QuestTaggingTest = QuestTest;

// Builds the whole company but leaves it hidden; each test activates the members it wants to be
// out.
QuestSceneOptions Everyone() {
  QuestSceneOptions o;
  o.withMate = true;
  o.withKid = true;
  o.withPet = true;
  o.companions = 2;
  o.activeMateAfter = 5;  // the mate does not join on its own at quest 0
  return o;
}

// TagPlayer(false) notes who is active in the with... flags and hides them; TagPlayer(true) shows
// those it noted. The mate and pet exist here but stay hidden, so putting everyone back blindly
// would fail.
TEST_F(QuestTaggingTest, BringsBackExactlyWhoWasOut) {
  QuestScene s = Play(Everyone());
  for (GameObject* c : s.companions) c->SetActive(true);  // the clan was called
  s.kid->SetActive(true);
  // The mate and the pet are not out.

  s.quest->TagPlayer(false);
  EXPECT_TRUE(s.animal->CompareTag("Untagged"));
  for (GameObject* c : s.companions) EXPECT_FALSE(c->activeSelf());
  EXPECT_FALSE(s.kid->activeSelf());
  EXPECT_TRUE(s.quest->withFriends);
  EXPECT_TRUE(s.quest->withKid);
  EXPECT_FALSE(s.quest->withMate);
  EXPECT_FALSE(s.quest->withPet);

  s.quest->TagPlayer(true);
  EXPECT_TRUE(s.animal->CompareTag("Player"));
  for (GameObject* c : s.companions) EXPECT_TRUE(c->activeSelf());
  EXPECT_TRUE(s.kid->activeSelf());
  EXPECT_FALSE(s.mate->activeSelf());
  EXPECT_FALSE(s.pet->activeSelf());
}

TEST_F(QuestTaggingTest, OnlyTheMateAndPetThatWereOutComeBack) {
  QuestScene s = Play(Everyone());
  s.mate->SetActive(true);
  s.pet->SetActive(true);
  s.quest->TagPlayer(false);
  EXPECT_FALSE(s.mate->activeSelf());
  EXPECT_FALSE(s.pet->activeSelf());
  s.quest->TagPlayer(true);
  EXPECT_TRUE(s.mate->activeSelf());
  EXPECT_TRUE(s.pet->activeSelf());
  EXPECT_FALSE(s.kid->activeSelf());
  for (GameObject* c : s.companions) EXPECT_FALSE(c->activeSelf());
}

// The note is not cleared when the mate returns. The first round sets it, the second finds the
// mate hidden and leaves it set, so putting the animal back shows the mate again.
TEST_F(QuestTaggingTest, ACompanionOutOnceKeepsComingBack) {
  QuestScene s = Play(Everyone());
  s.mate->SetActive(true);
  s.quest->TagPlayer(false);
  s.quest->TagPlayer(true);
  // Gone by other means, then taken out and put back again.
  s.mate->SetActive(false);
  s.quest->TagPlayer(false);
  s.quest->TagPlayer(true);
  EXPECT_TRUE(s.mate->activeSelf());
}

TEST_F(QuestTaggingTest, OutOfPlayEnemiesLoseTheirTargetAndFollowersFreeze) {
  QuestScene s = Play(Everyone());
  // Mate and pet carry one follower component and the kid another, so the freeze has to reach both
  // kinds.
  auto* mateAi = s.mate->AddComponent<AIfriendC>();
  auto* petAi = s.pet->AddComponent<AIfriendC>();
  auto* kid = s.kid->AddComponent<FollowPlayer>();
  for (GameObject* go : {s.mate, s.pet, s.kid}) go->SetActive(true);
  GameObject* hunter = GameObject::Create("Hunter");
  auto* enemy = hunter->AddComponent<AIsetC>();
  engine.RunFrames(1);
  // The rest of the test means nothing unless the hunter counts as an enemy after its first frame,
  // hence ASSERT.
  ASSERT_TRUE(hunter->CompareTag("Enemy"));
  enemy->followTarget = &s.animal->transform();

  s.quest->TagPlayer(false);
  EXPECT_EQ(enemy->followTarget.get(), nullptr) << "the enemies let the animal go";
  EXPECT_TRUE(mateAi->freeze);
  EXPECT_TRUE(petAi->freeze);
  EXPECT_TRUE(kid->freeze);

  s.quest->TagPlayer(true);
  EXPECT_FALSE(mateAi->freeze);
  EXPECT_FALSE(petAi->freeze);
  EXPECT_FALSE(kid->freeze);
  EXPECT_TRUE(s.kid->activeSelf());
}

TEST_F(QuestTaggingTest, LeavesTheMealButtonsAloneOnlyDuringAMeal) {
  QuestScene s = Play();
  auto* eat = GameObject::Create("EatBtn");
  auto* drink = GameObject::Create("DrinkBtn");
  s.gamePlay->EatBtn = eat;
  s.gamePlay->DrinkBtn = drink;
  // The buttons were set on this component, so it must be the one others reach through
  // GamePlay::ins.
  ASSERT_EQ(GamePlay::ins.get(), s.gamePlay);

  s.gamePlay->inAction = true;
  s.quest->TagPlayer(false);
  EXPECT_TRUE(eat->activeSelf());
  EXPECT_TRUE(drink->activeSelf());

  s.gamePlay->inAction = false;
  // Putting the animal back hides both buttons as well, once no meal is running.
  s.quest->TagPlayer(true);
  EXPECT_FALSE(eat->activeSelf());
  EXPECT_FALSE(drink->activeSelf());
}

// The mate joins when the quest index is strictly greater than ActiveMateAfter.
class MateRuleTest : public QuestTest, public ::testing::WithParamInterface<int> {};

TEST_P(MateRuleTest, JoinsOnlyAfterItsQuest) {
  const int questIndex = GetParam();
  SavedProgress::SetQuest(0, questIndex);
  QuestSceneOptions o;
  // Four entries keep all the tested indices inside the story, with one quest to spare after the
  // highest.
  o.story.resize(4);
  o.withMate = true;
  o.activeMateAfter = 1;
  QuestScene s = Play(o);
  // With the limit at 1, quests 0 and 1 go without the mate and quest 2 has it. Joining also sets
  // withMate, so a later TagPlayer round brings the mate back.
  const bool joins = questIndex > 1;
  EXPECT_EQ(s.mate->activeSelf(), joins);
  EXPECT_EQ(s.quest->withMate, joins);
}

INSTANTIATE_TEST_SUITE_P(QuestIndices, MateRuleTest, ::testing::Values(0, 1, 2), test::NameFromValue{});

TEST_F(QuestTaggingTest, MateDoesNotJoinADailyMission) {
  SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  QuestSceneOptions o;
  o.withMate = true;
  // A limit of -1 would let the mate join at any valid index, so only the daily mission can be
  // what keeps it out.
  o.activeMateAfter = -1;
  o.missions = {QuestEntry{}};
  QuestScene s = Play(o);
  EXPECT_FALSE(s.mate->activeSelf());
}

}  // namespace
}  // namespace wildkin::test
