// The cut scene of a quest plays when the game scene opens at that quest, in
// place of the instruction panel, and nowhere else.

#include <gtest/gtest.h>

#include "quest_scene.h"
#include "story/cut_scene_starter.h"

namespace wildkin::test {
namespace {

// One row: the animal and quest the cut scene is meant for, the progress stored beforehand, and
// whether it should play. The name becomes part of the test's name, so it must be unique and free
// of spaces.
struct StarterCase {
  const char* name;
  int forPlayer;
  int inLevel;
  int storedQuest;
  int storedLevel;
  int tutorial;
  bool plays;
};

class CutSceneStarterTest : public QuestTest, public ::testing::WithParamInterface<StarterCase> {};

TEST_P(CutSceneStarterTest, PlaysOnlyForItsAnimalAndQuestAtThePlayersLevel) {
  const StarterCase& c = GetParam();
  // Progress is stored before Build, so the scene already finds it when it starts.
  SavedProgress::SetTutorial(c.tutorial);
  SavedProgress::SetQuest(0, c.storedQuest);
  SavedProgress::SetLevel(0, c.storedLevel);
  GameObject* content = nullptr;
  GameObject* panel = nullptr;
  QuestSceneOptions o;
  o.story = {QuestEntry{1}, QuestEntry{2}, QuestEntry{3}};
  // Fills content and panel by reference while the scene is being built; both are null until Build
  // has run this.
  o.configure = [&](QuestManager& q) {
    content = Hidden("CutScene0");
    panel = Hidden("DialogPanel");
    cutSceneManager scene;
    scene.UseForPlayer = c.forPlayer;
    scene.UseInLevel = c.inLevel;
    scene.Dialogues = {"Hello"};
    scene.CutScene = content;
    q.CutScenes = {scene};
    q.dialogPnl = panel;
    GameObject::Create("CutSceneStarter")->AddComponent<CutSceneStarter>();
  };
  QuestScene s = Build(o);
  EXPECT_EQ(content->activeSelf(), c.plays);
  EXPECT_EQ(panel->activeSelf(), c.plays);
  if (c.tutorial == 1) {
    EXPECT_EQ(s.instructionPanel->activeSelf(), !c.plays) << "the cut scene comes first";
  }
  if (!c.plays) return;
  // Long enough for the single line of dialogue to finish, after which the instruction panel takes
  // over.
  Seconds(12.0f);
  EXPECT_FALSE(content->activeSelf());
  EXPECT_TRUE(s.instructionPanel->activeSelf()) << "then the quest's instructions";
}

// Each row after the first changes one input of ItsQuest. Stored quest 1 is the second story
// entry, QuestEntry{2}, so level 2 reaches it and level 1 falls short.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutSceneStarterTest,
    ::testing::Values(StarterCase{"ItsQuest", 0, 1, 1, 2, 1, true},
                      StarterCase{"AnotherQuest", 0, 2, 1, 2, 1, false},
                      StarterCase{"AnotherAnimal", 1, 1, 1, 2, 1, false},
                      StarterCase{"BelowTheQuestsLevel", 0, 1, 1, 1, 1, false},
                      StarterCase{"TutorialPending", 0, 1, 1, 2, 0, false}),
    [](const ::testing::TestParamInfo<StarterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildkin::test
