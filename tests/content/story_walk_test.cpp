// The shipped stories can be played: an animal that reaches each checkpoint
// of a walking quest, as the tool placed them on the map, completes it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/saved_progress.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/engine/engine_all.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                                       "content";

struct WalkCase {
  const char* name;
  int animal;
  int quest;  // a quest with checkpoints in the world (not care, not the ending)
};

class StoryWalkTest : public GameTest, public ::testing::WithParamInterface<WalkCase> {
 protected:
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
};

TEST_P(StoryWalkTest, ReachingEveryCheckpointCompletesTheQuest) {
  const WalkCase& c = GetParam();
  SavedProgress::SetTutorial(1);
  SavedProgress::SetPlayer(c.animal);
  SavedProgress::SetQuest(c.animal, c.quest);
  SavedProgress::SetLevel(c.animal, c.quest + 1);  // the quest's own level
  SavedProgress::SetMaxExp(c.animal, 100000);      // no level-up sequence in the way
  SavedProgress::SetHP(c.animal, 100000);          // nothing around ends the walk early
  ASSERT_TRUE(SceneManager::LoadSceneNow("GamePlay"));
  engine.RunFrames(1);
  QuestManager& qm = *QuestManager::ins;
  const PlayerLife* quest = qm.CurrentStoryQuest();
  ASSERT_NE(quest, nullptr);
  ASSERT_GT(quest->CheckPointsInLevel, 0);
  qm.StartGame();
  engine.RunFrames(1);

  std::vector<GameObject*> points;
  for (Transform* child : quest->Quest->transform().children())
    if (child->gameObject().tag() == "CheckPoint") points.push_back(&child->gameObject());
  ASSERT_GE(static_cast<int>(points.size()), quest->CheckPointsInLevel);
  GameObject* animal = qm.PlayerObject();
  ASSERT_NE(animal, nullptr);
  int reached = 0;
  for (GameObject* point : points) {
    SCOPED_TRACE(point->name());
    ASSERT_TRUE(point->activeInHierarchy()) << "the quest shows its checkpoints";
    // The animal lands on the ground beside the marker, then steps under it.
    const glm::vec3 marker = point->transform().position();
    animal->transform().SetPosition(marker + glm::vec3(4.0f, 0.0f, 0.0f));
    engine.RunFrames(40);  // a fall of the marker's height takes half a second
    ASSERT_TRUE(point->activeSelf()) << "beside it, not yet reached";
    animal->transform().SetPosition({marker.x, animal->transform().position().y, marker.z});
    engine.RunFrames(3);
    EXPECT_FALSE(point->activeSelf()) << "standing under it, the checkpoint is reached and goes";
    EXPECT_EQ(qm.checkPoints, ++reached);
  }
  engine.RunFrames(180);  // 0.5 + 1.5 s of the completion routine, with room
  EXPECT_TRUE(qm.SuccessPanel->activeSelf());
  EXPECT_EQ(SavedProgress::GetQuest(c.animal), c.quest + 1);
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryWalkTest,
                         ::testing::Values(WalkCase{"WolfScentTrail", 0, 3}, WalkCase{"DeerGlade", 1, 1},
                                           WalkCase{"BearRiverMarks", 2, 19}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildkin::test
