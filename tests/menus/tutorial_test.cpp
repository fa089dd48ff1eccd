/*
 * Plays the tutorial in a loaded game scene, from its intro and dialogue lines through five
 * control steps to the load of the next scene. TutorialObjects writes the objects that the
 * Tutorial component's fields refer to by path, and OpenGame loads them and keeps the component in
 * tutorial. The tests then let time run, or call Next and SkipTutorial, and read the panels, the
 * saved tutorial value and the active scene.
 */
#include "menus/tutorial.h"

#include "game_scene_fixture.h"
#include "platform/anim/animator.h"
#include "platform/kit/follow_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "story/quest_manager.h"
#include "story/saved_progress.h"

namespace wildkin {
namespace {

// Five steps, each introducing one control with its hand.
std::string TutorialObjects(const std::string& dialogue) {
  // The raw strings break off just before each index, so step 0 reads Controls/C0, Hands/H0 and
  // "Step 0". These paths must match the names given to the children below.
  std::string steps;
  for (int i = 0; i < 5; ++i) {
    if (i) steps += ", ";
    steps += R"({"Obj": "Controls/C)" + std::to_string(i) + R"(", "animatedHand": "Hands/H)" + std::to_string(i) +
             R"(", "info": "Step )" + std::to_string(i) + R"("})";
  }
  std::string controls, hands;
  // A comma goes before every entry but the first, as JSON allows no trailing one. The hands start
  // inactive, the controls active.
  for (int i = 0; i < 5; ++i) {
    controls += std::string(i ? ", " : "") + R"({"name": "C)" + std::to_string(i) + R"("})";
    hands += std::string(i ? ", " : "") + R"({"name": "H)" + std::to_string(i) + R"(", "active": false})";
  }
  return R"({"name": "Controls", "children": [)" + controls + R"(]},
  {"name": "Hands", "children": [)" + hands + R"(]},
  {"name": "Dialogue", "active": false, "components": [{"type": "Animator", "fields": {"states": [{"name": "Open"}, {"name": "Close"}]}}],
   "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
  {"name": "Info", "active": false, "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
  {"name": "Next", "active": false}, {"name": "CameraPath", "active": false},
  {"name": "Spot", "transform": {"position": [3, 0, 4]}},
  {"name": "Tutorial", "components": [{"type": "Tutorial", "fields": {
    "DialoguesPnl": "Dialogue", "DialogueBox": "Dialogue/Text", "dialogue": )" + dialogue + R"(,
    "InfoPnl": "Info", "Nextbtn": "Next", "Discription": "Info/Text", "CameraPath": "CameraPath",
    "CutScenePos": "Spot", "ins": [)" + steps + "]}}]}";
}

class TutorialTest : public MenuSceneTest {
 protected:
  void OpenGame(const std::string& dialogue) {
    Open("GamePlay", GameSceneWith(TutorialObjects(dialogue)));
    tutorial = GameObject::Find("Tutorial")->GetComponent<Tutorial>();
    ASSERT_NE(tutorial, nullptr);
  }
  bool StepShown() const { return tutorial->InfoPnl->activeSelf(); }
  // Frames until the first step shows, from the tutorial's start.
  int FramesToFirstStep() { return RunUntil([this] { return StepShown(); }, 60 * 30); }

  Tutorial* tutorial = nullptr;
};

TEST_F(TutorialTest, TheFirstStepComesAfterTheIntroAndItsLines) {
  struct Case {
    const char* dialogue;
    float seconds;
  };
  for (const Case& c : {Case{"[]", 1.0f}, Case{R"(["Hello.", "Run!"])", 1.0f + 2 * 6.3f}}) {
    SCOPED_TRACE(c.dialogue);
    OpenGame(c.dialogue);
    const int frames = FramesToFirstStep();
    EXPECT_NEAR(frames / 60.0f, c.seconds, 2.5f / 60.0f);
    EXPECT_EQ(tutorial->Discription->text, "Step 0");
    EXPECT_TRUE(tutorial->ins[0].Obj->activeSelf());
    EXPECT_FALSE(tutorial->ins[1].Obj->activeSelf()) << "later controls wait for their step";
    EXPECT_TRUE(QuestManager::ins->GameBtns->activeSelf());
    EXPECT_FALSE(tutorial->CameraPath->activeSelf());
  }
}

// The first line opens at 1.0 s. The checks fall at 1.1 s (shown), 4.2 s (closing), 4.5 s (panel
// hidden) and 7.5 s, just after the second line's start at 1.0 + 6.3 = 7.3 s.
TEST_F(TutorialTest, DialogueLinesShowInOrderAndClose) {
  OpenGame(R"(["Hello.", "Run!"])");
  engine.RunSeconds(1.1f);
  EXPECT_TRUE(tutorial->DialoguesPnl->activeSelf());
  EXPECT_EQ(tutorial->DialogueBox->text, "Hello.");
  engine.RunSeconds(3.1f);
  EXPECT_EQ(tutorial->DialoguesPnl->GetComponent<Animator>()->GetCurrentStateName(), "Close");
  engine.RunSeconds(0.3f);
  EXPECT_FALSE(tutorial->DialoguesPnl->activeSelf());
  engine.RunSeconds(3.0f);
  EXPECT_EQ(tutorial->DialogueBox->text, "Run!");
}

TEST_F(TutorialTest, TheIntroAlwaysUsesTheFirstAnimal) {
  // Another animal is saved as the player's choice, yet entry 0 of MainStory must be the one
  // placed at the cut scene's spot, x = 3.
  SavedProgress::SetPlayer(1);
  OpenGame("[]");
  GameObject* wolf = QuestManager::ins->MainStory[0].Player.Player.get();
  EXPECT_TRUE(wolf->activeSelf());
  EXPECT_FLOAT_EQ(wolf->transform().position().x, 3.0f);
  EXPECT_FALSE(QuestManager::ins->MainStory[0].Player.MainCam->GetComponent<FollowCamera>()->enabled());
  EXPECT_FALSE(QuestManager::ins->pauseBtn->gameObject().activeSelf());
  EXPECT_NE(wolf->tag(), "Player") << "the animal is out of play during the intro";
  FramesToFirstStep();
  EXPECT_TRUE(QuestManager::ins->MainStory[0].Player.MainCam->GetComponent<FollowCamera>()->enabled());
}

TEST_F(TutorialTest, TheFifthNextEndsIt) {
  OpenGame("[]");
  FramesToFirstStep();
  // Step 0 already shows, so presses 1 to 4 bring steps 1 to 4 and nothing is saved yet; only the
  // fifth press finds no step left.
  for (int press = 1; press < 5; ++press) {
    tutorial->Next();
    EXPECT_EQ(tutorial->Discription->text, "Step " + std::to_string(press));
    EXPECT_FALSE(tutorial->ins[static_cast<size_t>(press - 1)].animatedHand->activeSelf());
    EXPECT_TRUE(tutorial->ins[static_cast<size_t>(press - 1)].Obj->activeSelf()) << "earlier controls stay";
    EXPECT_EQ(SavedProgress::GetTutorial(), 0);
  }
  // Time is stopped first to show that ending the tutorial sets the time scale back to 1.
  Time::timeScale = 0.0f;
  tutorial->Next();
  EXPECT_EQ(SavedProgress::GetTutorial(), 1);
  EXPECT_FALSE(tutorial->gameObject().activeSelf());
  EXPECT_FALSE(tutorial->ins[4].animatedHand->activeSelf());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_EQ(SceneAfterAFrame(), "Loading");
}

TEST_F(TutorialTest, SkippingDuringTheIntroEndsItAtOnce) {
  OpenGame(R"(["Hello."])");
  // At 2 s the single dialogue line, which runs from 1.0 s to 7.3 s, is still under way.
  engine.RunSeconds(2.0f);
  tutorial->SkipTutorial();
  EXPECT_EQ(SavedProgress::GetTutorial(), 1);
  EXPECT_EQ(SceneAfterAFrame(), "Loading");
}

}  // namespace
}  // namespace wildkin
