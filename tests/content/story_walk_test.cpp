// The shipped stories can be played: an animal that reaches each checkpoint
// of a walking quest or daily mission, as the tool placed them on the map,
// completes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/content/shipped_game_test.h"

namespace wildkin::test {
namespace {

struct WalkCase {
  const char* name;
  int animal;
  int index;  // a quest with checkpoints in the world (not care, not the ending), or a daily mission
  bool daily = false;
};

class StoryWalkTest : public ShippedGameTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(StoryWalkTest, ReachingEveryCheckpointCompletesTheQuest) {
  const WalkCase& c = GetParam();
  QuestManager& qm = c.daily ? OpenMission(c.animal, c.index) : OpenQuest(c.animal, c.index);
  GameObject* content = c.daily ? qm.CurrentMission()->Mission.get() : qm.CurrentStoryQuest()->Quest.get();
  const int needed = c.daily ? qm.CurrentMission()->CheckPointsInLevel : qm.CurrentStoryQuest()->CheckPointsInLevel;
  ASSERT_GT(needed, 0);

  std::vector<GameObject*> points;
  for (Transform* child : content->transform().children())
    if (child->gameObject().tag() == "CheckPoint") points.push_back(&child->gameObject());
  ASSERT_GE(static_cast<int>(points.size()), needed);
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
  if (c.daily) {
    EXPECT_EQ(SavedProgress::GetCurrentDM(), c.index + 1) << "the next daily mission";
  } else {
    EXPECT_EQ(SavedProgress::GetQuest(c.animal), c.index + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryWalkTest,
                         ::testing::Values(WalkCase{"WolfScentTrail", 0, 3}, WalkCase{"DeerGlade", 1, 1},
                                           WalkCase{"BearRiverMarks", 2, 19}, WalkCase{"DailyFlags", 1, 1, true}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildkin::test
