// A failed quest reaches the analytics front: one "level_fail" event named
// after the quest index, without the score.

#include <gtest/gtest.h>

#include "quest_scene.h"
#include "services/fb_analytics.h"
#include "game/saved_progress.h"
#include "tests/support/data_folder_test.h"

namespace wildkin::test {
namespace {

class QuestFailAnalyticsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    SavedProgress::SetTutorial(1);
    // A fixed answer keeps the result of the dependency check the same wherever the test runs.
    Analytics::SetDependencyCheck([] { return DependencyStatus::UnavailableOther; });
  }
};

// Index 4 gives "Level4", so the name uses the zero-based index without adding one. Both the offer
// and the decline log the event, which makes two.
TEST_F(QuestFailAnalyticsTest, AFinalFailureLogsTheLevelWithoutTheScore) {
  GameObject::Create("Analytics")->AddComponent<FbAnalytics>();
  QuestSceneOptions o;
  o.story.assign(6, QuestEntry{});
  SavedProgress::SetQuest(0, 4);
  QuestScene s = BuildQuestScene(engine, o);
  engine.RunFrames(1);
  ASSERT_EQ(s.quest->currentQuest, 4);
  s.quest->StartGame();
  engine.RunFrames(1);
  // A score that isn't zero would show up if it were sent. The parameters are compared as a whole
  // object, so an extra key fails the test.
  s.quest->currentScore = 120;

  s.quest->QuestFail();  // the revive offer
  s.quest->QuestFail();  // declined
  std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 2u) << "each failure step reports";
  for (const auto& e : events) {
    EXPECT_EQ(e["name"], "level_fail");
    EXPECT_EQ(e["parameters"], (nlohmann::json{{"level_name", "Level4"}}));
  }
}

// The file must not exist, which is stricter than finding no events in it.
TEST_F(QuestFailAnalyticsTest, NoAnalyticsInTheSceneLogsNothing) {
  QuestScene s = BuildQuestScene(engine);
  engine.RunFrames(1);
  s.quest->QuestFail();
  EXPECT_FALSE(std::filesystem::exists(Analytics::EventFile()));
}

}  // namespace
}  // namespace wildkin::test
