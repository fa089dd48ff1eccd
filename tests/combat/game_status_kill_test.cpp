// Enemy deaths: which kills count toward the quest, and the rewards every
// enemy death pays whether it counted or not.

#include <memory>
#include <string>

#include "combat/game_status_c.h"
#include "enemies/spawn_system.h"
#include "platform/physics/character_controller.h"
#include "tests/combat/status_scene.h"

namespace wildkin::test {
namespace {

// A spawn system whose one-deer population is complete, then given room
// for one more: only a CheckEnemiesLeft call starts a new run.
SpawnSystem* AddFullSpawnSystem(Engine& engine) {
  auto deer = std::make_shared<CodeTemplate>("Deer", [](GameObject& root) {
    root.SetTag("Prey");
    root.AddComponent<CharacterController>();
  });
  GameObject* go = GameObject::Create("Spawner");
  go->transform().SetPosition(glm::vec3(-1000.0f, 0.0f, -1000.0f));
  auto* spawner = go->AddComponent<SpawnSystem>();
  spawner->enemyPrefab = {deer};
  spawner->SpawnerTag = "Prey";
  spawner->maxEnemies = 1;
  spawner->useTerrain = false;
  // One second is enough for the run that fills the population of one. Raising the maximum has to
  // wait until it is over, or a run still going could not be told from one the death started.
  engine.RunFrames(60);
  EXPECT_FALSE(spawner->isSpawning) << "the first run is over";
  spawner->maxEnemies = 2;
  return spawner;
}

// One row of the kill rule. The target goes into both the story and the daily settings, so the
// daily flag alone picks the mode; counted is the enemyDead total expected after a single kill, 0
// or 1.
struct KillCase {
  const char* what;
  bool daily;
  std::string target;
  std::string enemyName;
  int playerLevel;
  int setAfterLevel;
  int counted;
};

class KillTargetTest : public StatusTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTargetTest, CountsByTheKillTargetRule) {
  const KillCase& c = GetParam();
  StatusSceneOptions o;
  o.dailyMission = c.daily;
  o.playerLevel = c.playerLevel;
  o.setAfterLevel = c.setAfterLevel;
  o.target = c.target;
  o.missionTarget = c.target;
  StatusScene s = BuildStatusScene(engine, o);
  engine.BeginBuild();
  GameStatusC* enemy = AddEnemy(c.enemyName);
  engine.EndBuild();
  engine.RunFrames(1);
  // A row that ran in the wrong mode would test the other rule, so stop here rather than report a
  // misleading count.
  ASSERT_EQ(s.quest->IsInDailyMission, c.daily);

  enemy->OnDamage(1000, 0);

  EXPECT_TRUE(enemy->dead);
  EXPECT_EQ(s.quest->enemyDead, c.counted) << c.what;
}

// The rows also pin which rule wins: KillBigCat refuses a wolf, so the cat rule comes before the
// Kill rule that takes anything, and HuntAll at level 3 against a quest level of 2 counts nothing.
// Cases are named by index because GoogleTest does not allow the spaces and punctuation of the
// descriptions in a name.
INSTANTIATE_TEST_SUITE_P(
    Rule, KillTargetTest,
    ::testing::Values(
        KillCase{"name contains the target", false, "Deer", "WhiteDeer(Clone)", 1, 1, 1},
        KillCase{"name contains the target that also says Hunt", false, "Boar", "Boar", 1, 1, 1},
        KillCase{"BigCat counts a cougar", false, "BigCat", "Cougar(Clone)", 1, 1, 1},
        KillCase{"BigCat counts a jaguar", false, "KillBigCats", "Jaguar", 1, 1, 1},
        KillCase{"BigCat counts a leopard", false, "BigCat", "SnowLeopard", 1, 1, 1},
        KillCase{"BigCat refuses a wolf even when it says Kill", false, "KillBigCat", "Wolf", 1, 1, 0},
        KillCase{"Hunt counts anything", false, "HuntAnything", "Rabbit", 1, 1, 1},
        KillCase{"Kill counts anything", false, "KillThem", "Rabbit", 1, 1, 1},
        KillCase{"tests are case-sensitive", false, "deer", "Deer", 1, 1, 0},
        KillCase{"no match", false, "Deer", "Rabbit", 1, 1, 0},
        KillCase{"player above the quest's level", false, "HuntAll", "Deer", 3, 2, 0},
        KillCase{"daily: Big counts a leopard", true, "BigOnes", "Leopard", 5, 1, 1},
        KillCase{"daily: Big refuses a deer", true, "BigOnes", "Deer", 5, 1, 0},
        KillCase{"daily: no level test", true, "Hunt", "Deer", 9, 1, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class EnemyDeathTest : public StatusTest {};

TEST_F(EnemyDeathTest, RewardsThePlayerAndReportsProgress) {
  StatusScene s = BuildStatusScene(engine);
  engine.BeginBuild();
  GameStatusC* enemy = AddEnemy("Rabbit", 40);
  engine.EndBuild();
  engine.RunFrames(1);
  // The spawner goes in first because it runs 60 frames of its own; expBefore is read after them
  // and so isolates the 40 points of this kill.
  SpawnSystem* spawner = AddFullSpawnSystem(engine);
  ASSERT_EQ(s.quest->PlayerStat(), s.stat);
  const int expBefore = s.stat->exp;

  enemy->OnDamage(1000, 0);

  EXPECT_EQ(s.quest->enemyDead, 0);  // "Rabbit" is not the target "Deer"
  EXPECT_EQ(s.stat->exp, expBefore + 40);
  // Bounds on the total serve as bounds on one kill only because the score starts from zero in
  // this scene.
  EXPECT_GE(s.quest->currentScore, 75);
  EXPECT_LE(s.quest->currentScore, 149);
  EXPECT_EQ(s.currentScore->text, std::to_string(s.quest->currentScore));  // CheckQuestProgress ran
  // No frame has run since the blow, so the switching off happened inside OnDamage itself.
  EXPECT_FALSE(enemy->enabled());
  EXPECT_FALSE(enemy->GetComponent<CharacterController>()->enabled());
  EXPECT_FALSE(enemy->GetComponent<CharacterMotor>()->enabled());
  EXPECT_TRUE(spawner->isSpawning) << "the death asked the spawn system to top up";
}

TEST_F(EnemyDeathTest, ScoreStaysWithinItsRangeOverManyKills) {
  StatusScene s = BuildStatusScene(engine);
  engine.RunFrames(1);
  int previous = s.quest->currentScore;
  for (int i = 0; i < 200; ++i) {
    engine.BeginBuild();
    GameStatusC* enemy = AddEnemy("Rabbit", 1);
    engine.EndBuild();
    // Death is called directly and no frame runs in the loop, so each gain comes from a single
    // death; previous moves along to keep the check on one reward and not the sum.
    enemy->Death();
    const int gained = s.quest->currentScore - previous;
    ASSERT_GE(gained, 75);
    ASSERT_LE(gained, 149);
    previous = s.quest->currentScore;
  }
}

TEST_F(EnemyDeathTest, DailyMissionGivesNoExperienceButStillScores) {
  StatusSceneOptions o;
  o.dailyMission = true;
  StatusScene s = BuildStatusScene(engine, o);
  engine.BeginBuild();
  GameStatusC* enemy = AddEnemy("Rabbit", 40);
  engine.EndBuild();
  engine.RunFrames(1);
  ASSERT_TRUE(s.quest->IsInDailyMission);
  ASSERT_EQ(s.quest->PlayerStat(), s.stat);  // the controller would feed this one
  const int expBefore = s.stat->exp;

  // The enemy carries 40 points, as in the story test, so an unchanged total shows that the
  // mission withheld them.
  enemy->OnDamage(1000, 0);

  EXPECT_EQ(s.stat->exp, expBefore);
  EXPECT_GE(s.quest->currentScore, 75);
}

TEST_F(EnemyDeathTest, WithoutASpawnSystemTheDeathStillCompletes) {
  // Rabbit is the target this time, so the count shows the kill went through the quest even with
  // nothing there to top up the population.
  StatusScene s = BuildStatusScene(engine, {.target = "Rabbit"});
  engine.BeginBuild();
  GameStatusC* enemy = AddEnemy("Rabbit", 40);
  engine.EndBuild();
  engine.RunFrames(1);

  enemy->OnDamage(1000, 0);

  EXPECT_EQ(s.quest->enemyDead, 1);
  EXPECT_FALSE(enemy->enabled());
}

}  // namespace
}  // namespace wildkin::test
