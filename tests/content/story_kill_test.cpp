// The shipped kill quests can be won: the creatures the tool placed in a
// quest carry names its target rule counts (a creature's name, the big
// cats, every enemy), and as many deaths as the quest asks complete it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/game_status_c.h"
#include "platform/physics/capsule_collider.h"
#include "tests/content/shipped_game_test.h"

namespace wildkin::test {
namespace {

struct KillCase {
  const char* name;
  int animal;
  int index;   // quest index, or daily mission index
  bool daily;
};

class StoryKillTest : public ShippedGameTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(StoryKillTest, ThePlacedCreaturesCountAndTheirDeathsCompleteTheQuest) {
  const KillCase& c = GetParam();
  QuestManager& qm = c.daily ? OpenMission(c.animal, c.index) : OpenQuest(c.animal, c.index);
  GameObject* content = c.daily ? qm.CurrentMission()->Mission.get() : qm.CurrentStoryQuest()->Quest.get();
  const int kills = c.daily ? qm.CurrentMission()->EnemyKillInLevel : qm.CurrentStoryQuest()->EnemyKillInLevel;
  ASSERT_GT(kills, 0);
  std::vector<GameStatusC*> creatures;
  for (Transform* child : content->transform().children())
    if (auto* stat = child->gameObject().GetComponent<GameStatusC>(); stat && child->gameObject().tag() == "Enemy")
      creatures.push_back(stat);
  ASSERT_GT(static_cast<int>(creatures.size()), kills) << "one more creature than the quest asks for";
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE(creatures[static_cast<size_t>(k)]->gameObject().name());
    EXPECT_FALSE(qm.isCompleted);
    creatures[static_cast<size_t>(k)]->Death();
    EXPECT_EQ(qm.enemyDead, k + 1) << "the target rule counts it";
  }
  EXPECT_TRUE(qm.isCompleted) << "the last death completes the quest";
}

// Insects are the insect levels' nuisance, not their target: an insect is
// no enemy, and its death is no kill.
TEST_F(StoryKillTest, AnInsectLevelsNestSendsInsectsWithTheirBodiesOn) {
  QuestManager& qm = OpenQuest(1, 20);
  Transform* nest = qm.CurrentStoryQuest()->Quest->transform().Find("Nest");
  ASSERT_NE(nest, nullptr);
  GameObject* insect = nullptr;
  RunUntil([&] {
    for (Transform* child : nest->children())
      if (child->gameObject().tag() == "insect") insect = &child->gameObject();
    return insect != nullptr;
  }, 7 * 60);
  ASSERT_NE(insect, nullptr) << "the nest sends its first insect within its spawn time";
  auto* body = insect->GetComponentInChildren<CapsuleCollider>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->enabled()) << "at quest 20 a spawned insect has its body on";
  EXPECT_EQ(qm.CurrentStoryQuest()->EnemyKillInLevel, 0) << "the level asks for no kills";
}

INSTANTIATE_TEST_SUITE_P(Stories, StoryKillTest,
                         ::testing::Values(KillCase{"WolfBoarByName", 0, 4, false},
                                           KillCase{"WolfBigCats", 0, 10, false},
                                           KillCase{"DeerEveryEnemyHunt", 1, 6, false},
                                           KillCase{"BearEveryEnemyKill", 2, 18, false},
                                           KillCase{"DailyBigCats", 2, 2, true}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildkin::test
