// Start-up of the game scene: which quest or mission is loaded, where the
// animal stands, what the instruction panel says, what accepting the quest
// opens, and the level gate on quests and kills.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/net/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/mesh_renderer.h"
#include "platform/ui/sprite.h"
#include "quest_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::test {
namespace {

using QuestStartTest = QuestTest;

// Returns the position by value, so EXPECT_EQ compares exact coordinates as they stood at the
// call.
glm::vec3 PositionOf(GameObject* go) { return go->transform().position(); }

// Pins down the state between loading and accepting: the animal is placed and active, but the
// camera, the quest content and the game buttons are still off. Nothing is stored beforehand, so
// the quest index is 0 and the default entry's level fits.
TEST_F(QuestStartTest, FreshGameLoadsTheFirstQuestAtItsStartPoseWithItsObjective) {
  QuestScene s = Build();
  EXPECT_EQ(s.quest->currentQuest, 0);
  EXPECT_FALSE(s.quest->GameEnd);
  EXPECT_EQ(PositionOf(s.animal), PositionOf(s.questObjects[0]));
  EXPECT_TRUE(s.animal->activeSelf());
  EXPECT_TRUE(s.animal->CompareTag("Untagged")) << "out of play while the instruction panel is up";
  EXPECT_TRUE(s.instructionPanel->activeSelf());
  EXPECT_EQ(s.instruction->text, "Hunt the deer");
  EXPECT_EQ(s.insMessage->text, "Hunt the deer");
  EXPECT_FALSE(s.mainCam->activeSelf());
  // The content object lends its position while it is still inactive; accepting the quest is what
  // opens it.
  EXPECT_FALSE(s.questObjects[0]->activeSelf());
  EXPECT_FALSE(s.gameBtns->activeSelf());
  EXPECT_FALSE(s.mapPnl->activeSelf()) << "hidden by the start step";
  EXPECT_FALSE(s.pauseBtn->interactable);
  EXPECT_EQ(QuestManager::ins.get(), s.quest);
}

TEST_F(QuestStartTest, AcceptingTheQuestPutsTheAnimalInPlayAndShowsTheTargets) {
  QuestSceneOptions o;
  // The target panel opens only for a quest that has a target, so this gives it a count to show.
  o.story[0].kills = 3;
  QuestScene s = Play(o);
  EXPECT_FALSE(s.instructionPanel->activeSelf());
  EXPECT_TRUE(s.questObjects[0]->activeSelf());
  EXPECT_TRUE(s.targetPnl->activeSelf());
  EXPECT_EQ(s.targetTitle->text, "Deer");
  // The text reads done, then wanted: no kills yet out of three.
  EXPECT_EQ(s.targetText->text, "0 - 3");
  EXPECT_TRUE(s.animal->CompareTag("Player"));
  EXPECT_TRUE(s.mainCam->activeSelf());
  EXPECT_TRUE(s.mapPnl->activeSelf());
  EXPECT_TRUE(s.gameBtns->activeSelf());
  EXPECT_TRUE(s.pauseBtn->interactable);
  EXPECT_TRUE(s.quest->OkPressed);
}

// The three targets of one quest and the progress text they should lead to.
struct TargetCase {
  int kills, eats, checkPoints;
  std::string expected;
  friend std::ostream& operator<<(std::ostream& os, const TargetCase& c) { return os << "expects " << c.expected; }
};
class TargetTextTest : public QuestTest, public ::testing::WithParamInterface<TargetCase> {};

// The counters are 3 checkpoints, 1 kill and 2 meals, all different, so the text gives away which
// kind was chosen. Targets of 10 checkpoints, 4 kills and 2 meals must read "3 - 10", not "1 - 4"
// or "2 - 2".
TEST_P(TargetTextTest, ShowsTheFirstTargetKindInCheckpointKillMealOrder) {
  const TargetCase& c = GetParam();
  QuestSceneOptions o;
  o.story[0].kills = c.kills;
  o.story[0].eats = c.eats;
  o.story[0].checkPoints = c.checkPoints;
  QuestScene s = Play(o);
  // Written straight into the controller after the quest is accepted; the text follows only when
  // CheckQuestProgress runs.
  s.quest->checkPoints = 3;
  s.quest->enemyDead = 1;
  s.quest->EatCount = 2;
  s.quest->CheckQuestProgress();
  EXPECT_EQ(s.targetText->text, c.expected);
}

// Each row drops the kind the row before it showed, so the next kind in the order has to step in.
// The last row has reached its target, 2 of 2, and the count must still be shown.
INSTANTIATE_TEST_SUITE_P(Targets, TargetTextTest,
                         ::testing::Values(TargetCase{4, 2, 10, "3 - 10"}, TargetCase{4, 2, 0, "1 - 4"},
                                           TargetCase{0, 2, 0, "2 - 2"}),
                         test::NameFromValue{});

// Level versus the quest's SetAfterLevel (2): the objective only at the
// level, the quest content at it or above, the kills only at it.
struct GateCase {
  int level;
  bool objective, questActive, killCounts;
  friend std::ostream& operator<<(std::ostream& os, const GateCase& c) { return os << "level " << c.level; }
};
class LevelGateTest : public QuestTest, public ::testing::WithParamInterface<GateCase> {};

// Calls Build and StartGame separately, because the instruction text is read before the quest is
// accepted and the content and target panel after it.
TEST_P(LevelGateTest, DecidesObjectiveQuestContentAndKills) {
  const GateCase& c = GetParam();
  SavedProgress::SetLevel(0, c.level);
  QuestSceneOptions o;
  o.story[0].setAfterLevel = 2;
  // Two kills are wanted so that the single kill below can be counted without reaching the target.
  o.story[0].kills = 2;
  QuestScene s = Build(o);
  EXPECT_EQ(s.quest->PlayerLevel, c.level);
  EXPECT_EQ(s.instruction->text, c.objective ? "Hunt the deer" : "Explore the forest");
  s.quest->StartGame();
  EXPECT_EQ(s.questObjects[0]->activeSelf(), c.questActive);
  EXPECT_EQ(s.targetPnl->activeSelf(), c.questActive);
  // The name belongs to the target "Deer", so only the level can keep this kill from counting.
  s.quest->CountKill("Deer_03");
  EXPECT_EQ(s.quest->enemyDead, c.killCounts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelGateTest,
                         ::testing::Values(GateCase{1, false, false, false}, GateCase{2, true, true, true},
                                           GateCase{3, false, true, false}),
                         test::NameFromValue{});

// The level gate holds back kills but not the other targets. At level 1, with the quest set for
// level 2, one meal meets the target of one and the stored quest index moves from 0 to 1.
TEST_F(QuestStartTest, BelowTheLevelMealsAndCheckpointsStillComplete) {
  SavedProgress::SetLevel(0, 1);
  QuestSceneOptions o;
  o.story[0].setAfterLevel = 2;
  o.story[0].eats = 1;
  QuestScene s = Play(o);
  s.quest->EatCount = 1;
  s.quest->CheckQuestProgress();
  // Runs 126 frames (2.1 * 60, rounded) to give the success step its time before the panel and the
  // stored index are read.
  Seconds(2.1f);
  EXPECT_TRUE(s.successPanel->activeSelf());
  EXPECT_EQ(SavedProgress::GetQuest(0), 1);
}

// Story and daily play share the rule except in one row: "Big" takes a Leopard in daily play only,
// while "BigCat" takes a Jaguar in both. Targets worded as "Hunt 5 animals" or "Kill the wolves"
// accept a Boar, and "deer" does not match "Deer" because case counts.
TEST_F(QuestStartTest, KillTargetRuleMatchesByNameFamilyOrAnyKill) {
  struct Case {
    const char* target;
    const char* enemy;
    bool story, daily;
  };
  const Case cases[] = {
      {"Deer", "Deer (3)", true, true},         {"Deer", "Boar", false, false},
      {"BigCat", "Jaguar_2", true, true},       {"BigCat", "Deer", false, false},
      {"Big", "Leopard", false, true},          {"Hunt 5 animals", "Boar", true, true},
      {"Kill the wolves", "Boar", true, true},  {"", "Anything", true, true},
      {"deer", "Deer", false, false},           {"BigCats", "Cougar", true, true},
  };
  QuestSceneOptions o;
  // One mission is needed so that DailyMission[0] exists for the daily half of each row.
  o.missions = {QuestEntry{}};
  QuestScene s = Build(o);
  QuestManager& q = *s.quest;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " / " + c.enemy);
    // The target is rewritten in place in both lists, so one scene serves all rows. The current
    // index stays 0 and is valid in either list.
    q.MainStory[0].Story[0].TargetName = c.target;
    q.DailyMission[0].TargetName = c.target;
    // The mode is switched by hand to ask both rules about the same pair; no mission is really
    // started.
    q.IsInDailyMission = false;
    EXPECT_EQ(q.MatchesKillTarget(c.enemy), c.story) << "story";
    q.IsInDailyMission = true;
    EXPECT_EQ(q.MatchesKillTarget(c.enemy), c.daily) << "daily";
  }
}

class PastTheStoryTest : public QuestTest, public ::testing::WithParamInterface<int> {};

// The story has the indices 0 to 2, so 3, 7 and -2 all lie outside it. All of them must end the
// story and leave the animal at the last quest's pose, with no current quest to hand out.
TEST_P(PastTheStoryTest, EndsTheStoryAndStandsAtTheLastEntry) {
  const int stored = GetParam();
  SavedProgress::SetQuest(0, stored);
  // Has to be in place before Build, because the message is written while the quest loads.
  ScopedLogCapture log;
  QuestScene s = Build();
  EXPECT_TRUE(s.quest->GameEnd);
  EXPECT_GE(s.quest->currentQuest, 3) << "never an index before the story";
  // Exactly one message, carrying the index as it was stored and not the one the controller goes
  // on with.
  EXPECT_EQ(log.Count("QuestManager: quest index " + std::to_string(stored)), 1u);
  EXPECT_EQ(PositionOf(s.animal), PositionOf(s.questObjects[2]));
  EXPECT_EQ(s.instruction->text, "Explore the forest");
  EXPECT_EQ(s.quest->CurrentStoryQuest(), nullptr);

  // Accepting is still possible once the story is over, but it must open no quest content and no
  // target panel.
  s.quest->StartGame();
  for (GameObject* q : s.questObjects) EXPECT_FALSE(q->activeSelf());
  EXPECT_FALSE(s.targetPnl->activeSelf());
  s.quest->CheckQuestProgress();
  // Longer than the 2.1 seconds after which other tests expect the success panel, so a delayed
  // completion would show up here.
  Seconds(3.0f);
  EXPECT_FALSE(s.successPanel->activeSelf());
  EXPECT_FALSE(s.quest->isCompleted);
  EXPECT_EQ(SavedProgress::GetQuest(0), stored) << "the stored index is left alone";
}

INSTANTIATE_TEST_SUITE_P(Indices, PastTheStoryTest, ::testing::Values(3, 7, -2), test::NameFromValue{});

// A quest or daily mission with no target at all: no target panel when it
// starts, and the first progress check that runs after it completes it.
class NoTargetTest : public QuestTest, public ::testing::WithParamInterface<bool> {};

// The same rule is run on a story quest and on a daily mission, which read their targets from
// different lists.
TEST_P(NoTargetTest, ShowsNoTargetPanelAndTheFirstCheckCompletes) {
  const bool daily = GetParam();
  // Stored before the scene is built, because the controller decides between story and mission as
  // it loads.
  if (daily) SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  QuestSceneOptions o;
  o.story[0].kills = o.story[0].eats = o.story[0].checkPoints = 0;
  o.missions = {QuestEntry{}};
  // The mission uses -1 where the story quest uses 0; both must count as having nothing to kill.
  o.missions[0].kills = -1;
  o.missions[0].checkPoints = 0;
  QuestScene s = Play(o);
  GameObject* content = daily ? s.missionObjects[0] : s.questObjects[0];
  EXPECT_TRUE(content->activeSelf());
  EXPECT_FALSE(s.targetPnl->activeSelf());
  EXPECT_FALSE(s.quest->isCompleted) << "accepting the quest runs no check";

  // All counters are still 0, and with no target to miss that is enough. The quest is marked
  // complete within this call, while the panel is looked for only after the wait.
  s.quest->CheckQuestProgress();  // e.g. the first checkpoint or meal
  EXPECT_TRUE(s.quest->isCompleted);
  Seconds(2.1f);
  EXPECT_TRUE(s.successPanel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(StoryAndDaily, NoTargetTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "daily" : "story"; });

// The wake-up step turns the sound on (a revive offer of the last scene may
// have left it off) and hides the story-end panel, the latter in story play
// only.
class WakeUpPanelsTest : public QuestTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WakeUpPanelsTest, SoundOnAndStoryEndPanelHiddenOutsideDailyMissions) {
  const bool daily = GetParam();
  if (daily) SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  // A static value that outlives a scene, so it is set before the build to stand for what an
  // earlier scene left behind.
  AudioListener::volume = 0.0f;
  QuestSceneOptions o;
  o.missions = {QuestEntry{}};
  // The scene builder hides this panel, so it is opened again here; otherwise the story case would
  // pass without the controller doing anything.
  o.configure = [](QuestManager& q) { q.QuestEndPanel->SetActive(true); };
  // BuildQuestScene is called directly because Build would also run the first frame, and the
  // wake-up and start steps could not be told apart.
  QuestScene s = BuildQuestScene(engine, o);
  EXPECT_EQ(AudioListener::volume, 1.0f);
  EXPECT_EQ(s.questEndPanel->activeSelf(), daily);
  EXPECT_TRUE(s.mapPnl->activeSelf()) << "shown at wake-up, hidden by the start step";
  engine.RunFrames(1);
  EXPECT_FALSE(s.mapPnl->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(StoryAndDaily, WakeUpPanelsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "daily" : "story"; });

// Only MainStory[0] exists here, so the stored animal 4 is out of range. The controller must log
// that once and go on with animal 0 to a normal instruction panel.
TEST_F(QuestStartTest, AnimalWithoutAStoryFallsBackToTheFirst) {
  SavedProgress::SetPlayer(4);
  ScopedLogCapture log;
  QuestScene s = Build();
  EXPECT_EQ(s.quest->C_Player, 0);
  EXPECT_EQ(log.Count("QuestManager: animal index 4"), 1u);
  EXPECT_TRUE(s.instructionPanel->activeSelf());
}

TEST_F(QuestStartTest, DailyMissionLoadsItsAnimalPoseLifeAndObjective) {
  SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  // Picks the second mission, so a controller that ignored the stored index and took the first
  // would fail on pose, objective and target.
  SavedProgress::SetCurrentDM(1);
  QuestSceneOptions o;
  o.withMeters = false;  // the stored statistics would replace the mission's life
  o.missions = {QuestEntry{}, QuestEntry{}};
  o.missions[1].objective = "Reach the rocks";
  o.missions[1].checkPoints = 2;
  QuestScene s = Build(o);
  EXPECT_TRUE(s.quest->IsInDailyMission);
  EXPECT_EQ(s.quest->currentQuest, 1);
  EXPECT_EQ(PositionOf(s.animal), PositionOf(s.missionObjects[1]));
  // No option and no part of the scene sets 250; the controller gives the animal this life when it
  // loads a mission.
  EXPECT_EQ(s.stat->health, 250);
  EXPECT_EQ(s.stat->maxHealth, 250);
  EXPECT_EQ(s.instruction->text, "Reach the rocks");
  s.quest->StartGame();
  EXPECT_TRUE(s.missionObjects[1]->activeSelf());
  EXPECT_TRUE(s.targetPnl->activeSelf());
  EXPECT_EQ(s.targetText->text, "0 - 2");
}

// With two missions the index 9 is out of range. It falls back to mission 0, unlike a story index
// past the end, which ends the story.
TEST_F(QuestStartTest, DailyMissionIndexOutsideTheListFallsBackToMissionZero) {
  SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  SavedProgress::SetCurrentDM(9);
  QuestSceneOptions o;
  o.missions = {QuestEntry{}, QuestEntry{}};
  o.missions[0].objective = "First mission";
  ScopedLogCapture log;
  QuestScene s = Build(o);
  EXPECT_EQ(s.quest->currentQuest, 0);
  EXPECT_EQ(log.Count("QuestManager: daily mission index 9"), 1u);
  EXPECT_EQ(PositionOf(s.animal), PositionOf(s.missionObjects[0]));
  EXPECT_EQ(s.instruction->text, "First mission");
}

TEST_F(QuestStartTest, PendingTutorialShowsItsPanelAndCompletesNothing) {
  // Undoes the finished tutorial that SetUp stored, and must come before Build.
  SavedProgress::SetTutorial(0);
  QuestSceneOptions o;
  QuestScene s = Build(o);
  EXPECT_TRUE(s.tutorialPnl->activeSelf());
  EXPECT_FALSE(s.instructionPanel->activeSelf());
  EXPECT_FALSE(s.animal->activeSelf()) << "the quest is not loaded";
  // Shows that the progress check still runs while the tutorial is pending: the score text is
  // refreshed, but completion is held back even though the default quest has no target to miss.
  s.quest->currentScore = 42;
  s.quest->CheckQuestProgress();  // every target (0) is met
  Seconds(3.0f);
  EXPECT_EQ(s.currentScore->text, "42");
  EXPECT_FALSE(s.quest->isCompleted);
  EXPECT_FALSE(s.successPanel->activeSelf());
}

// The chosen values must reach the store and not just the controller's fields. The experience of
// 40 is put there so that its reset to 0 can be seen.
TEST_F(QuestStartTest, TestModeWritesTheChosenAnimalLevelAndQuest) {
  SavedProgress::SetTutorial(0);
  SavedProgress::SetExp(0, 40);
  QuestSceneOptions o;
  o.withMeters = false;
  o.configure = [](QuestManager& q) {
    q.Test = true;
    q.ForPlayer = 0;
    q.ForTestLevel = 3;
    q.ForTestQuest = 1;
  };
  QuestScene s = Build(o);
  EXPECT_EQ(SavedProgress::GetLevel(0), 3);
  EXPECT_EQ(SavedProgress::GetQuest(0), 1);
  EXPECT_EQ(SavedProgress::GetExp(0), 0);
  EXPECT_EQ(s.quest->currentQuest, 1);
  EXPECT_EQ(s.quest->PlayerLevel, 3);
  EXPECT_TRUE(s.instructionPanel->activeSelf()) << "test mode skips the tutorial";
}

TEST_F(QuestStartTest, LoadingDressesTheAnimalWakesTheClanAndShowsItsIcon) {
  // Texture 1 and hat 1 are the second entries of the lists filled below, so the first entries
  // must be passed over.
  SavedProgress::SetPTex(0, 1);
  SavedProgress::SetPHat(0, 1);
  auto grey = std::make_shared<Texture>();
  auto snow = std::make_shared<Texture>();
  auto icon = std::make_shared<Sprite>();
  GameObject* hats[2] = {};
  GameObject* clans = nullptr;
  GameObject* questBtn = nullptr;
  SkinnedMeshRenderer* skin = nullptr;
  Image* playerIcon = nullptr;
  QuestSceneOptions o;
  // The extra objects are created inside the callback so that they belong to the same build batch
  // and the wake-up finds them. It captures the locals by reference to hand the pointers back to
  // the checks below.
  o.configure = [&](QuestManager& q) {
    Quests& story = q.MainStory[0];
    Transform& wolf = story.Player.Player->transform();
    skin = GameObject::Create("Body", &wolf)->AddComponent<SkinnedMeshRenderer>();
    story.Player.PlayerSkin = {skin};
    story.Player.P_Tex = {grey, snow};
    hats[0] = Hidden("Crown", &wolf);
    hats[1] = Hidden("Cap", &wolf);
    story.Player.Hats = {hats[0], hats[1]};
    story.Icon = icon;
    clans = Hidden("Clans");
    q.Clans = clans;
    questBtn = GameObject::Create("QuestBtn");
    q.QuestBtn = questBtn;
    playerIcon = GameObject::Create("PlayerIcon")->AddComponent<Image>();
    q.PlayerIcon = playerIcon;
  };
  // Stops before the first frame: skin, hat, clan and quest button belong to the wake-up, and the
  // icon is checked both before and after the start step.
  QuestScene s = BuildQuestScene(engine, o);
  EXPECT_EQ(skin->material.mainTexture, snow);
  EXPECT_FALSE(hats[0]->activeSelf());
  EXPECT_TRUE(hats[1]->activeSelf());
  EXPECT_EQ(s.quest->hatNo, 1);
  EXPECT_TRUE(clans->activeSelf());
  EXPECT_FALSE(questBtn->activeSelf());
  EXPECT_EQ(playerIcon->sprite, nullptr) << "the icon is the start step's";
  engine.RunFrames(1);
  EXPECT_EQ(playerIcon->sprite, icon);
}

// The plants are built hidden, so finding them active means that starting the quest opened them.
TEST_F(QuestStartTest, HerbivoreGetsItsPlantsWhenTheQuestStarts) {
  QuestSceneOptions o;
  o.isveg = true;
  QuestScene s = Play(o);
  EXPECT_TRUE(s.eatablePlants->activeSelf());
}

TEST_F(QuestStartTest, LevelAndSkinAddToTheAttackBonus) {
  SavedProgress::SetLevel(0, 4);
  SavedProgress::SetPTex(0, 2);
  QuestSceneOptions o;
  o.withMeters = false;
  o.configure = [](QuestManager& q) {
    // Makes index 2 valid. Slots 0 and 1 stay empty, since only the stored texture, 2, is put to
    // use.
    q.MainStory[0].Player.P_Tex.resize(3);
    q.MainStory[0].Player.P_Tex[2] = std::make_shared<Texture>();
  };
  // Level 4 and texture 2 should give a bonus of 6, which can be read only until the first frame
  // runs, so Build would be too late.
  QuestScene s = BuildQuestScene(engine, o);
  // Before the status component's start step recomputes its totals.
  EXPECT_EQ(s.stat->addAtk, 4 + 2);
  EXPECT_EQ(s.quest->textureValue, 2);
}

}  // namespace
}  // namespace wildkin::test
