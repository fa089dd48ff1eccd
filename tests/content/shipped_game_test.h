#pragma once
// A fixture that plays the shipped game scene ("GamePlay" of content/): it
// opens a story quest at its own level, or a daily mission, and accepts it,
// with room enough in experience and health that no level-up sequence or
// death gets in the way.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/saved_progress.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/engine/engine_all.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::test {

class ShippedGameTest : public GameTest {
 protected:
  static inline const std::filesystem::path kContent =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";

  void SetUp() override {
    GameTest::SetUp();
    ContentScenes::ForgetFiles();  // templates another content folder left in the cache
    ContentRoot::Set(kContent);
    SceneManager::AddSource(std::make_shared<ContentScenes>());
  }
  void TearDown() override {
    ContentScenes::ForgetFiles();
    ContentRoot::Reset();
    GameTest::TearDown();
  }

  // Story quest `quest` of `animal` at its own level (kills count there).
  QuestManager& OpenQuest(int animal, int quest) {
    SavedProgress::SetQuest(animal, quest);
    SavedProgress::SetLevel(animal, quest + 1);
    return Open(animal);
  }
  QuestManager& OpenMission(int animal, int mission) {
    SavedProgress::SetDMProgress(1);
    SavedProgress::SetCurrentDM(mission);
    return Open(animal);
  }

 private:
  QuestManager& Open(int animal) {
    SavedProgress::SetTutorial(1);
    SavedProgress::SetPlayer(animal);
    SavedProgress::SetMaxExp(animal, 100000);
    SavedProgress::SetHP(animal, 100000);
    EXPECT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
    engine.RunFrames(1);
    QuestManager& qm = *QuestManager::ins;
    EXPECT_EQ(qm.C_Player, animal);
    qm.StartGame();
    engine.RunFrames(1);
    return qm;
  }
};

}  // namespace wildkin::test
