// A whole quest played through a content scene: the panels' buttons are wired
// to the quest controller by onClick, the animal reaches its checkpoint
// through the physics triggers, and the success panel leads to the next quest.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/saved_progress.h"
#include "platform/content/content_scenes.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/sdk/minimap_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/game_play.h"
#include "player/player_status.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::test {
namespace {

// Built from this source file's own path, so the JSON scene has to stay in fixtures/quest_flow
// beside it.
const std::filesystem::path kFixture =
    std::filesystem::path(__FILE__).parent_path() / "fixtures" / "quest_flow" / "QuestFlow.json";

class QuestFlowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SavedProgress::SetTutorial(1);
    // The Next and Retry buttons reload through the scene manager, so content scenes have to be
    // among its sources.
    SceneManager::AddSource(std::make_shared<ContentScenes>());
  }
  void TearDown() override {
    // ForgetFiles is static, so the files it drops belong to no single test and would otherwise
    // carry over to the next one.
    ContentScenes::ForgetFiles();
    GameTest::TearDown();
  }

  // The single frame lets the start steps run, so the quest is loaded and its panel is up on
  // return. A failed ASSERT leaves this helper but not the calling test.
  void Load() {
    ASSERT_TRUE(ContentScenes::LoadFile(kFixture)) << kFixture;
    engine.RunFrames(1);
  }
  // Hidden objects too: the root is found, the rest of the path below it.
  static GameObject* Object(const std::string& path) {
    // For "Canvas/SuccessPanel/Next" this finds Canvas and then looks for "SuccessPanel/Next"
    // below it. Without a slash, find gives npos and substr takes the whole path as the root's
    // name.
    const size_t slash = path.find('/');
    GameObject* go = GameObject::Find(path.substr(0, slash));
    if (go && slash != std::string::npos) {
      Transform* t = go->transform().Find(path.substr(slash + 1));
      go = t ? &t->gameObject() : nullptr;
    }
    // A fatal assertion can't be used in a function that returns a value, so a missing object is
    // reported here and callers get null.
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  // Checks that the button is interactable before clicking, so a step that a player could not take
  // fails here.
  static void Tap(const char* path) {
    GameObject* go = Object(path);
    ASSERT_NE(go, nullptr);
    Button* btn = go->GetComponent<Button>();
    ASSERT_NE(btn, nullptr) << path;
    ASSERT_TRUE(btn->IsInteractable()) << path;
    btn->Click();
  }
  static std::string TextAt(const char* path) {
    GameObject* go = Object(path);
    return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : std::string("<no text>");
  }
  // Frames run at 60 a second. Adding 0.5 rounds to the nearest frame, so a product such as 2.1 x
  // 60 landing just under 126 isn't cut to 125.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(QuestFlowTest, CheckpointQuestIsPlayedToTheNextQuest) {
  SavedProgress::SetMaxExp(0, 500);  // the completion's experience cannot level up
  Load();
  QuestManager* quest = QuestManager::ins.get();
  ASSERT_NE(quest, nullptr);
  EXPECT_TRUE(Object("Canvas/InstructionPanel")->activeSelf());
  EXPECT_EQ(TextAt("Canvas/InstructionPanel/Text"), "Find the river stones");

  Tap("Canvas/InstructionPanel/Ok");
  GameObject* wolf = Object("Wolf");
  EXPECT_TRUE(wolf->CompareTag("Player"));
  EXPECT_TRUE(Object("Canvas/TargetPanel")->activeSelf());
  EXPECT_EQ(TextAt("Canvas/TargetPanel/Title"), "Stones");
  EXPECT_EQ(TextAt("Canvas/TargetPanel/Progress"), "0 - 1");

  // Puts the animal on the checkpoint and lets the physics step find the overlap. The test never
  // touches the counter itself, so a count of 1 proves that the trigger is wired up.
  wolf->transform().SetPosition(Object("Quests/Quest0/Point")->transform().position());
  engine.RunFrames(2);
  EXPECT_EQ(quest->checkPoints, 1);
  EXPECT_EQ(TextAt("Canvas/TargetPanel/Progress"), "1 - 1");
  const int checkpointScore = quest->currentScore;
  EXPECT_GE(checkpointScore, 20);
  EXPECT_LE(checkpointScore, 59);

  // The checkpoint met the last target, so the plain 2.0 s completion is already running. The
  // coins then equal the whole score, checkpoint points and bonus together.
  Seconds(2.1f);
  EXPECT_TRUE(Object("Canvas/SuccessPanel")->activeSelf());
  EXPECT_EQ(SavedProgress::GetQuest(0), 1);
  EXPECT_EQ(SavedProgress::GetCoins(), quest->currentScore);
  EXPECT_EQ(TextAt("Canvas/SuccessPanel/Score"), std::to_string(quest->currentScore));

  Tap("Canvas/SuccessPanel/Next");
  engine.RunFrames(1);  // the scene reloads at the start of the next frame
  QuestManager* next = QuestManager::ins.get();
  ASSERT_NE(next, nullptr);
  // Compares addresses only. The reload destroyed the old controller, so quest must not be
  // dereferenced from here on.
  EXPECT_NE(next, quest);
  EXPECT_EQ(next->currentQuest, 1);
  // Level 1 against the next quest's level 2: the animal roams first.
  EXPECT_EQ(TextAt("Canvas/InstructionPanel/Text"), "Roam and grow stronger");
  EXPECT_EQ(Object("Wolf")->transform().position(), glm::vec3(100, 0, 0));
}

// The default price takes 2500 coins down to 1500, and 70 % of 75 health is 52.5, which is floored
// to 52.
TEST_F(QuestFlowTest, DeathOffersTheReviveAndTheCoinsButtonRevives) {
  SavedProgress::SetCoins(2500);
  Load();
  Tap("Canvas/InstructionPanel/Ok");
  StatusC* stat = Object("Wolf")->GetComponent<StatusC>();
  ASSERT_NE(stat, nullptr);
  EXPECT_EQ(stat->maxHealth, 75) << "the status bars loaded the stored statistics";
  // Sets the state of a dead animal directly and reports the failure by hand, so no fight has to
  // be played out.
  stat->health = 0;
  stat->dead = true;
  QuestManager::ins->QuestFail();
  EXPECT_TRUE(Object("Canvas/RevivePanel")->activeSelf());

  Tap("Canvas/RevivePanel/Coins");
  EXPECT_FALSE(Object("Canvas/RevivePanel")->activeSelf());
  EXPECT_EQ(stat->health, 52);
  EXPECT_EQ(SavedProgress::GetCoins(), 1500);
}

// Declining pays the 60 points collected so far but leaves the saved index alone, which is why the
// reload brings back quest 0 and its instruction.
TEST_F(QuestFlowTest, DecliningTheReviveFailsAndRetryReplaysTheSameQuest) {
  Load();
  Tap("Canvas/InstructionPanel/Ok");
  QuestManager::ins->currentScore = 60;
  QuestManager::ins->QuestFail();
  Tap("Canvas/RevivePanel/No");
  EXPECT_TRUE(Object("Canvas/FailurePanel")->activeSelf());
  EXPECT_EQ(TextAt("Canvas/FailurePanel/Score"), "60");
  EXPECT_EQ(SavedProgress::GetCoins(), 60);

  Tap("Canvas/FailurePanel/Retry");
  engine.RunFrames(1);
  EXPECT_EQ(QuestManager::ins->currentQuest, 0);
  EXPECT_EQ(TextAt("Canvas/InstructionPanel/Text"), "Find the river stones");
}

TEST_F(QuestFlowTest, MinimapFollowsTheChosenAnimal) {
  Load();
  auto* map = Object("Minimap")->GetComponent<MinimapController>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->player.gameObject(), Object("Wolf"));
}

TEST_F(QuestFlowTest, CutSceneSkipButtonShowsTheLinesAndLoadsTheQuest) {
  Load();
  Tap("Canvas/InstructionPanel/Ok");
  ASSERT_EQ(QuestManager::ins->CutScenes.size(), 1u);
  // Taken from the controller's list and not through Object, whose search for the root doesn't
  // reach hidden ones.
  GameObject* content = QuestManager::ins->CutScenes[0].CutScene.get();  // a hidden root
  ASSERT_NE(content, nullptr);
  QuestManager::ins->PlayCutScene(0);
  EXPECT_TRUE(Object("Canvas/Dialog")->activeSelf());
  EXPECT_TRUE(content->activeSelf());
  // At 0.05 s a letter the 17 characters of the first line need about 0.85 s, so the skip comes in
  // the middle of typing and has to fill in both lines itself.
  Seconds(0.5f);
  Tap("Canvas/Dialog/Skip");
  EXPECT_EQ(TextAt("Canvas/Dialog/Line0"), "The river is low.");
  EXPECT_EQ(TextAt("Canvas/Dialog/Line1"), "Find the stones.");
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(Object("Canvas/Dialog")->activeSelf());
  EXPECT_TRUE(Object("Canvas/InstructionPanel")->activeSelf());
}

TEST_F(QuestFlowTest, PauseButtonAndResumeButton) {
  Load();
  Tap("Canvas/InstructionPanel/Ok");
  // Click is called directly and no frame runs, so the buttons answer even at time scale 0.
  Tap("Canvas/Pause");
  EXPECT_EQ(Time::timeScale, 0.0f);
  Tap("Canvas/PausePanel/Resume");
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(Object("Canvas/Pause")->GetComponent<Button>()->interactable);
}

}  // namespace
}  // namespace wildkin::test
