/*
 * Checks the story records at both ends of their life: the values they hold when just constructed,
 * and the values they hold after a scene file has filled them. For the second, StoryContentHolder
 * is registered as a component so that JSON can name it, and its Reflect passes the four lists to
 * the loader. LoadScene writes the JSON into the fixture's temporary content folder and loads it,
 * and the test then finds the objects by name and compares every field and reference. Pictures
 * named by the scene have to be written before the load.
 */
#include "story/story_records.h"

#include <vector>

#include "platform/content/component_registry.h"
#include "platform/ui/mesh_renderer.h"
#include "story/player_quest_data_c.h"
#include "story_test_fixture.h"

namespace wildkin {
namespace {

// Stands in for the quest controller: a component that holds the story
// content the way the game scene's editor data does.
struct StoryContentHolder : Component {
  std::vector<Quests> MainStory;
  std::vector<DailyMission> Missions;
  std::vector<cutSceneManager> CutScenes;
  std::vector<extraInfo> Hints;

  // The quoted names are the keys used under "fields" in the scene text below, so a rename has to
  // be made in both places.
  template <class V>
  void Reflect(V& v) {
    v("MainStory", MainStory);
    v("Missions", Missions);
    v("CutScenes", CutScenes);
    v("Hints", Hints);
  }
};
// Lets a scene file create this component through "type": "StoryContentHolder".
WILDKIN_REGISTER_COMPONENT(StoryContentHolder);

using StoryRecordsTest = StorySceneTest;

TEST_F(StoryRecordsTest, RecordsStartWithTheirConstructionValues) {
  // A const object without an initializer compiles only if the type has its own constructor or
  // gives every plain field a starting value, so these declarations are a check in themselves.
  const Quests story;
  EXPECT_EQ(story.HeroName, "Hero");
  EXPECT_FALSE(story.isveg);
  EXPECT_EQ(story.Icon, nullptr);
  EXPECT_TRUE(story.Story.empty());
  // An object reference that points at nothing converts to false.
  EXPECT_FALSE(story.Player.Player);
  EXPECT_TRUE(story.Player.Companions.empty());
  EXPECT_TRUE(story.Player.Hats.empty());

  const DailyMission mission;
  // The one number among these that does not start at zero: a mission that leaves it out gives the
  // player 250 life.
  EXPECT_EQ(mission.PlayerMaxLife, 250);
  EXPECT_EQ(mission.MissionReward, 0);
  EXPECT_EQ(mission.EnemyKillInLevel, 0);
  EXPECT_EQ(mission.CheckPointsInLevel, 0);
  EXPECT_FALSE(mission.Mission);

  const PlayerLife quest;
  EXPECT_EQ(quest.EnemyKillInLevel, 0) << "no target unless content sets one";
  EXPECT_EQ(quest.EatsInLevel, 0);
  EXPECT_EQ(quest.CheckPointsInLevel, 0);
  EXPECT_TRUE(quest.TargetName.empty());

  GameObject* go = GameObject::Create("QuestData");
  auto* data = go->AddComponent<PlayerQuestDataC>();
  // The component builds three entries itself. The size is asserted first because the lines below
  // index entry 2.
  ASSERT_EQ(data->MyQuest.size(), 3u);
  EXPECT_EQ(data->MyQuest[2].StopSpawing, 0);
  EXPECT_EQ(data->MyQuest[2].SpawnTime, 0);
}

// Every editor field of every record can be set from a scene file; a field
// missing from a Reflect, or spelled unlike the content, fails the load.
TEST_F(StoryRecordsTest, SceneFileSetsEveryField) {
  // Written before the load so that the names listed in P_Tex have files behind them. WolfIcon
  // gets no picture; its test looks at the name only.
  WriteTexture("WolfGrey");
  WriteTexture("WolfSnow");
  // Objects are named by path from the root, as in "Clan/B". Several references point at inactive
  // objects (Mate, Pup and both hats), which must be resolved all the same. The second quest
  // leaves out EnemyKillInLevel on purpose, to see its default survive. The load is asserted,
  // since every check below reads what it produced.
  ASSERT_TRUE(LoadScene("Story", R"({"objects": [
    {"name": "Wolf", "children": [
      {"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
      {"name": "Crown", "active": false},
      {"name": "Cap", "active": false}]},
    {"name": "Mate", "active": false},
    {"name": "Pup", "active": false},
    {"name": "Clan", "children": [{"name": "A"}, {"name": "B"}]},
    {"name": "WolfCam"},
    {"name": "Quests", "children": [{"name": "Q0"}, {"name": "Q1"}]},
    {"name": "Daily", "children": [{"name": "D0"}]},
    {"name": "Cut0"},
    {"name": "HandJump"},
    {"name": "Content", "components": [{"type": "StoryContentHolder", "fields": {
      "MainStory": [{
        "HeroName": "Grey Wolf",
        "Player": {"Player": "Wolf", "Mate": "Mate", "Kid": "Pup", "Companions": ["Clan/A", "Clan/B"],
                   "MainCam": "WolfCam", "PlayerSkin": ["Wolf/Body"], "P_Tex": ["WolfGrey", "WolfSnow"],
                   "Hats": ["Wolf/Crown", "Wolf/Cap"]},
        "isveg": true, "Icon": "WolfIcon",
        "UnlockClan_Level": 4, "UnlockPet_Level": 6, "ActiveMateAfter": 2,
        "Story": [
          {"SetAfterLevel": 1, "Quest": "Quests/Q0", "QuestObjective": "Hunt three deer",
           "TargetName": "Deer", "EnemyKillInLevel": 3, "EatsInLevel": 1, "CheckPointsInLevel": 0},
          {"SetAfterLevel": 2, "Quest": "Quests/Q1", "QuestObjective": "Reach the river",
           "TargetName": "River", "CheckPointsInLevel": 4}]}],
      "Missions": [{"Mission": "Daily/D0", "withPlayer": 1, "PlayerMaxLife": 400, "Objective": "Kill the big cats",
                    "TargetName": "Big", "MissionReward": 500, "EnemyKillInLevel": 5, "CheckPointsInLevel": 2}],
      "CutScenes": [{"UseForPlayer": 1, "UseInLevel": 3, "Dialogues": ["Hello", "Follow me"], "CutScene": "Cut0"}],
      "Hints": [{"levelNo": 7, "instruction": "Tap to jump", "Hand": "HandJump"}]
    }}]},
    {"name": "QuestData", "components": [{"type": "PlayerQuestDataC", "fields": {
      "MyQuest": [{"StopSpawing": 1, "SpawnTime": 12}, {"SpawnTime": 8}]}}]}
  ]})"));

  auto* holder = GameObject::Find("Content")->GetComponent<StoryContentHolder>();
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->MainStory.size(), 1u);
  const Quests& wolf = holder->MainStory[0];
  EXPECT_EQ(wolf.HeroName, "Grey Wolf");
  EXPECT_TRUE(wolf.isveg);
  // Asserted and not just expected, because the next line reads through the pointer; the other
  // ASSERT lines before a dereference or an index serve the same purpose.
  ASSERT_NE(wolf.Icon, nullptr);
  EXPECT_EQ(wolf.Icon->name, "WolfIcon");
  EXPECT_EQ(wolf.UnlockClan_Level, 4);
  EXPECT_EQ(wolf.UnlockPet_Level, 6);
  EXPECT_EQ(wolf.ActiveMateAfter, 2);

  const PlayerInfo& p = wolf.Player;
  // Compares the object itself and not its name, so a copy or another object called "Wolf" would
  // fail.
  EXPECT_EQ(p.Player.get(), GameObject::Find("Wolf"));
  // Hidden objects are not found by name; their names show where the
  // references point.
  ASSERT_TRUE(p.Mate);
  EXPECT_EQ(p.Mate->name(), "Mate");
  ASSERT_TRUE(p.Kid);
  EXPECT_EQ(p.Kid->name(), "Pup");
  ASSERT_EQ(p.Companions.size(), 2u);
  // Looks at the second entry, which also shows that the list keeps the order of the file.
  EXPECT_EQ(p.Companions[1].get(), GameObject::Find("Clan/B"));
  EXPECT_EQ(p.MainCam.get(), GameObject::Find("WolfCam"));
  ASSERT_EQ(p.PlayerSkin.size(), 1u);
  // The file gives the path of an object, but the field holds a renderer, so the loader has to
  // pick the matching component on Wolf/Body.
  EXPECT_EQ(p.PlayerSkin[0].get(), GameObject::Find("Wolf/Body")->GetComponent<SkinnedMeshRenderer>());
  ASSERT_EQ(p.P_Tex.size(), 2u);
  ASSERT_NE(p.P_Tex[1], nullptr);
  // 2 is WriteTexture's default width, so the size came from the file written above.
  EXPECT_EQ(p.P_Tex[1]->width, 2);
  ASSERT_EQ(p.Hats.size(), 2u);
  // The hats are inactive, so they are reached through the transform of their active parent, which
  // finds inactive children too. Comparing transform addresses proves it is the same object.
  EXPECT_EQ(&p.Hats[0]->transform(), GameObject::Find("Wolf")->transform().Find("Crown"));
  EXPECT_EQ(&p.Hats[1]->transform(), GameObject::Find("Wolf")->transform().Find("Cap"));
  EXPECT_FALSE(p.Hats[0]->activeSelf()) << "a reference does not change the object";

  ASSERT_EQ(wolf.Story.size(), 2u);
  const PlayerLife& q0 = wolf.Story[0];
  EXPECT_EQ(q0.SetAfterLevel, 1);
  EXPECT_EQ(q0.Quest.get(), GameObject::Find("Quests/Q0"));
  EXPECT_EQ(q0.QuestObjective, "Hunt three deer");
  EXPECT_EQ(q0.TargetName, "Deer");
  EXPECT_EQ(q0.EnemyKillInLevel, 3);
  EXPECT_EQ(q0.EatsInLevel, 1);
  EXPECT_EQ(q0.CheckPointsInLevel, 0);
  // The file gives this quest 4 checkpoints and the first one 0, so the two entries are seen to be
  // filled separately.
  EXPECT_EQ(wolf.Story[1].CheckPointsInLevel, 4);
  EXPECT_EQ(wolf.Story[1].EnemyKillInLevel, 0) << "left out keeps its default";

  ASSERT_EQ(holder->Missions.size(), 1u);
  const DailyMission& m = holder->Missions[0];
  EXPECT_EQ(m.Mission.get(), GameObject::Find("Daily/D0"));
  EXPECT_EQ(m.withPlayer, 1);
  // 400 differs from the starting 250, so a field the loader skipped would be noticed.
  EXPECT_EQ(m.PlayerMaxLife, 400);
  EXPECT_EQ(m.Objective, "Kill the big cats");
  EXPECT_EQ(m.TargetName, "Big");
  EXPECT_EQ(m.MissionReward, 500);
  EXPECT_EQ(m.EnemyKillInLevel, 5);
  EXPECT_EQ(m.CheckPointsInLevel, 2);

  ASSERT_EQ(holder->CutScenes.size(), 1u);
  const cutSceneManager& c = holder->CutScenes[0];
  EXPECT_EQ(c.UseForPlayer, 1);
  EXPECT_EQ(c.UseInLevel, 3);
  // The extra parentheses keep the macro from taking the comma inside the braces as the start of
  // another argument.
  EXPECT_EQ(c.Dialogues, (std::vector<std::string>{"Hello", "Follow me"}));
  EXPECT_EQ(c.CutScene.get(), GameObject::Find("Cut0"));

  ASSERT_EQ(holder->Hints.size(), 1u);
  EXPECT_EQ(holder->Hints[0].levelNo, 7);
  EXPECT_EQ(holder->Hints[0].instruction, "Tap to jump");
  EXPECT_EQ(holder->Hints[0].Hand.get(), GameObject::Find("HandJump"));

  auto* data = GameObject::Find("QuestData")->GetComponent<PlayerQuestDataC>();
  ASSERT_NE(data, nullptr);
  // The list is replaced, not merged: two entries in the file leave two, with no third one
  // remaining from the constructor.
  ASSERT_EQ(data->MyQuest.size(), 2u) << "the file's list replaces the three built-in entries";
  EXPECT_EQ(data->MyQuest[0].StopSpawing, 1);
  EXPECT_EQ(data->MyQuest[0].SpawnTime, 12);
  // The second entry sets only SpawnTime, so 8 here and 12 above show that each entry keeps its
  // own value.
  EXPECT_EQ(data->MyQuest[1].SpawnTime, 8);
}

}  // namespace
}  // namespace wildkin
