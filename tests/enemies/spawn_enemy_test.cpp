/*
 * Checks a spawner that creates a copy of a template at a spawn point each time `spawnTime`
 * passes, until its count equals `SpawnLimit`. Reaching the limit raises `stopEnemy`, a static
 * flag that halts the other spawners too, and a spawner that starts later lowers it again. Copies
 * become children of their spawner, so the tests count children instead of searching the scene.
 * Insect templates add a dependency on the current quest, supplied here by a stand-alone
 * `QuestManager`.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/spawn_enemy.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/capsule_collider.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

class SpawnEnemyTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Random::InitState(67);
  }

  // An enemy template; an insect carries its capsule collider on a child,
  // switched off as the content ships it.
  static std::shared_ptr<const Template> Creature(const std::string& name, const std::string& tag) {
    // The tag is captured by value because the builder runs later, when a copy is made.
    return std::make_shared<CodeTemplate>(name, [tag](GameObject& root) {
      root.SetTag(tag);
      GameObject* body = GameObject::Create("Body", &root.transform());
      // Starting disabled means that an enabled collider on a copy can only be the spawner's
      // doing.
      body->AddComponent<CapsuleCollider>()->SetEnabled(false);
    });
  }

  GameObject* Point(const std::string& name, const glm::vec3& at, float heading) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
    return go;
  }

  // One template and one point leave nothing to chance. The spawner and its point stand apart, so
  // a copy placed at the wrong one is noticed.
  spawnEnemy* MakeSpawner(const std::string& name, int limit, float spawnTime = 15.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(glm::vec3(-5.0f, 0.0f, 3.0f));
    auto* s = go->AddComponent<spawnEnemy>();
    s->enemy = {Creature("Wolf", "Enemy")};
    s->spawnPoints = {&Point(name + "Point", glm::vec3(40.0f, 2.0f, 10.0f), 90.0f)->transform()};
    s->SpawnLimit = limit;
    s->spawnTime = spawnTime;
    return s;
  }

  // A quest controller holding the quest index, left asleep like a scene's
  // controller seen from a test.
  void QuestAt(int questIndex) {
    GameObject* holder = GameObject::Create("QuestManager");
    // The inactive holder keeps the manager from running, so `ins` is assigned by hand below.
    holder->SetActive(false);
    QuestManager* quest = holder->AddComponent<QuestManager>();
    quest->currentQuest = questIndex;
    QuestManager::ins = quest;
  }

  // Counts the copies that still exist, whereas `spawnedCount` is the spawner's own tally.
  static int Children(const spawnEnemy& s) { return static_cast<int>(s.transform().childCount()); }
};

TEST_F(SpawnEnemyTest, LimitOfThreeReachedAtFortyFiveSecondsStopsEverySpawner) {
  spawnEnemy* limited = MakeSpawner("Cave", 3);
  // Its period of 10 s puts copies at 10, 20, 30 and 40 s. The fifth, due at 50 s, falls after the
  // stop.
  spawnEnemy* other = MakeSpawner("Ridge", 100, 10.0f);

  engine.RunSeconds(14.9f);
  EXPECT_EQ(Children(*limited), 0) << "the first copy comes after one whole spawnTime";
  engine.RunSeconds(0.2f);
  EXPECT_EQ(Children(*limited), 1);
  // 14.9 + 0.2 + 29.7 = 44.8 s, just before the third copy at 45 s.
  engine.RunSeconds(29.7f);  // 44.8 s
  EXPECT_EQ(Children(*limited), 2);
  EXPECT_FALSE(spawnEnemy::stopEnemy);
  engine.RunSeconds(0.4f);  // 45.2 s
  EXPECT_EQ(Children(*limited), 3);
  EXPECT_TRUE(spawnEnemy::stopEnemy);
  EXPECT_EQ(Children(*other), 4) << "10, 20, 30 and 40 s";

  // Another minute covers four periods of the first spawner and six of the second, none of which
  // may create anything.
  engine.RunSeconds(60.0f);
  EXPECT_EQ(Children(*limited), 3);
  EXPECT_EQ(Children(*other), 4) << "the shared stop holds the second spawner too";
  EXPECT_EQ(limited->spawnedCount(), 3);
}

TEST_F(SpawnEnemyTest, CopyStandsAtTheSpawnPointUnderTheSpawner) {
  spawnEnemy* s = MakeSpawner("Cave", 5);
  engine.RunSeconds(15.1f);
  ASSERT_EQ(Children(*s), 1);
  const Transform& copy = *s->transform().GetChild(0);
  EXPECT_EQ(copy.gameObject().name(), "Wolf");
  // Compared in world space: being a child of a spawner that stands elsewhere must not shift the
  // copy.
  EXPECT_NEAR(glm::distance(copy.position(), glm::vec3(40.0f, 2.0f, 10.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(copy.rotation()).y), 90.0f, 1e-2f);
}

TEST_F(SpawnEnemyTest, ASpawnerStartingLaterLiftsTheStopForAll) {
  spawnEnemy* limited = MakeSpawner("Cave", 1);
  engine.RunSeconds(15.1f);
  ASSERT_TRUE(spawnEnemy::stopEnemy);
  engine.RunSeconds(10.0f);  // 25.1 s
  // The newcomer starts at 25.1 s with a 15 s period, so it makes no copy within this test. Its
  // start alone lowers the flag.
  MakeSpawner("Late", 100);
  engine.RunFrames(2);
  EXPECT_FALSE(spawnEnemy::stopEnemy);
  engine.RunSeconds(5.0f);  // 30.1 s: the first spawner's second period
  // The limit is tested for equality. Here the count goes from 1 to 2 with a limit of 1, so this
  // spawner does not raise the stop again.
  EXPECT_EQ(Children(*limited), 2) << "past its limit, count never equals it again";
}

TEST_F(SpawnEnemyTest, InsectColliderSwitchedOnOnlyInQuestsTwentyAndTwentyOne) {
  struct Case {
    int quest;
    const char* tag;
    bool colliderOn;
  };
  const Case cases[] = {
      {19, "insect", false}, {20, "insect", true}, {21, "insect", true},
      {22, "insect", false}, {20, "Enemy", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at quest " + std::to_string(c.quest));
    QuestAt(c.quest);
    // With a limit of 1 the case ends with the stop raised, and the next case's spawner lowers it
    // when it starts.
    spawnEnemy* s = MakeSpawner("Hive", 1);
    s->enemy = {Creature("Bee", c.tag)};
    engine.RunSeconds(15.1f);
    ASSERT_EQ(Children(*s), 1);
    auto* capsule = s->transform().GetChild(0)->gameObject().GetComponentInChildren<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->enabled(), c.colliderOn);
    Destroy(&s->gameObject());
    Destroy(&QuestManager::ins->gameObject());
    // One frame completes both removals before the next case builds its own spawner and quest
    // holder.
    engine.RunFrames(1);
  }
}

TEST_F(SpawnEnemyTest, EmptyListsAreLoggedOnceAndNothingIsCreated) {
  struct Case {
    const char* what;
    bool templates;
    bool points;
    const char* logged;
  };
  const Case cases[] = {
      {"no templates", false, true, "spawnEnemy: Cave: needs at least one template and one spawn point"},
      {"no spawn points", true, false, "spawnEnemy: Cave: needs at least one template and one spawn point"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLogCapture log;
    spawnEnemy* s = MakeSpawner("Cave", 2);
    if (!c.templates) s->enemy.clear();
    if (!c.points) s->spawnPoints.clear();
    // 50 s spans three periods, so a single log line means that the fault is not reported again
    // each period.
    engine.RunSeconds(50.0f);
    EXPECT_EQ(Children(*s), 0);
    EXPECT_EQ(s->spawnedCount(), 0);
    EXPECT_EQ(log.Count(c.logged), 1u);
    Destroy(&s->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(SpawnEnemyTest, EmptySlotsAreLoggedAndSkipped) {
  ScopedLogCapture log;
  spawnEnemy* s = MakeSpawner("Cave", 2);
  // A list holding one null is not empty, so it passes the check for empty lists and is caught
  // only when the copy is due.
  s->enemy = {nullptr};
  engine.RunSeconds(15.1f);
  EXPECT_EQ(Children(*s), 0);
  EXPECT_TRUE(log.Contains("spawnEnemy: Cave: spawnPoints[0] or enemy[0] is empty, nothing spawned"));
}

}  // namespace
}  // namespace wildkin
