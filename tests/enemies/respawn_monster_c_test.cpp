/*
 * Checks a one-shot respawner, which picks a tagged spawn point, waits a fixed 1.5 s, puts one
 * copy of its template near that point and then removes its own object. Each test places points
 * and a respawner, advances the engine to either side of a deadline, and looks up copies by the
 * tag the template gives them. When nothing can be created, the tests expect one log line and the
 * respawner still gone in the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/respawn_monster_c.h"
#include "platform/engine/engine_all.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

class RespawnMonsterCTest : public test::GameTest {
 protected:
  // A fixed seed makes the choice of point and the offsets repeat from run to run.
  RespawnMonsterCTest() { Random::InitState(67); }

  // Content templates may name their root differently from the template; the
  // respawned copy must carry the template's name all the same.
  std::shared_ptr<const Template> monster = std::make_shared<CodeTemplate>("Troll", [](GameObject& root) {
    root.SetName("Troll(Clone)");
    // The tag is how `Enemies` finds the copies; points and respawners do not carry it.
    root.SetTag("Enemy");
  });

  GameObject* Point(const glm::vec3& at, float heading, const std::string& tag = "SpawnPoint") {
    GameObject* go = GameObject::Create("Point");
    go->SetTag(tag);
    go->transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
    return go;
  }

  // The template and delay are filled in after the component is added but before a frame runs, so
  // its start already sees them.
  RespawnMonsterC* MakeRespawner(float delay = 1.5f) {
    GameObject* go = GameObject::Create("Respawner");
    auto* r = go->AddComponent<RespawnMonsterC>();
    r->enemy = monster;
    r->delay = delay;
    return r;
  }

  static std::vector<GameObject*> Enemies() { return GameObject::FindGameObjectsWithTag("Enemy"); }

};

TEST_F(RespawnMonsterCTest, CopyNamedExactlyAfterTheTemplateNearAPointAfterTheFixedWait) {
  // The three heights differ, so a copy's y alone tells which point was chosen.
  const glm::vec3 points[] = {{100.0f, 5.0f, 0.0f}, {-200.0f, 8.0f, 40.0f}, {0.0f, -3.0f, 300.0f}};
  for (const glm::vec3& p : points) Point(p, 45.0f);
  // The `Ref` turns false once the object is destroyed, which lets the test watch the respawner
  // go.
  Ref<GameObject> respawner = &MakeRespawner(4.0f)->gameObject();  // delay must not change the 1.5 s wait

  // 1.45 s and then 1.55 s bracket the 1.5 s wait.
  engine.RunSeconds(1.45f);
  EXPECT_TRUE(Enemies().empty());
  engine.RunSeconds(0.1f);
  const auto enemies = Enemies();
  ASSERT_EQ(enemies.size(), 1u);
  const GameObject& copy = *enemies[0];
  EXPECT_EQ(copy.name(), "Troll");

  const glm::vec3 at = copy.transform().position();
  int near = 0;
  for (const glm::vec3& p : points) {
    // An exact comparison works because the random offset touches only x and z.
    if (at.y != p.y) continue;
    ++near;
    // The offset runs one way, from 0 to 10 on both axes, and is not centred on the point.
    EXPECT_GE(at.x - p.x, 0.0f);
    EXPECT_LE(at.x - p.x, 10.0f);
    EXPECT_GE(at.z - p.z, 0.0f);
    EXPECT_LE(at.z - p.z, 10.0f);
  }
  EXPECT_EQ(near, 1) << "at the height of exactly one spawn point";
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(copy.transform().rotation()).y), 45.0f, 1e-2f);

  // The copy came at 1.5 s and `delay` is 4 s, so removal is due at 5.5 s. The checks stand at
  // 5.45 s and 5.55 s.
  engine.RunSeconds(3.9f);  // 5.45 s
  EXPECT_TRUE(respawner);
  engine.RunSeconds(0.1f);
  EXPECT_FALSE(respawner) << "gone `delay` seconds after the copy";
  engine.RunSeconds(10.0f);
  EXPECT_EQ(Enemies().size(), 1u) << "one respawn only";
}

TEST_F(RespawnMonsterCTest, OffsetsStayWithinRandomPoint) {
  Point(glm::vec3(0.0f), 0.0f);
  // Thirty respawners share one point, which gives thirty separate draws per axis against the
  // smaller limit of 3.
  for (int k = 0; k < 30; ++k) MakeRespawner()->randomPoint = 3.0f;
  engine.RunSeconds(1.6f);
  const auto enemies = Enemies();
  ASSERT_EQ(enemies.size(), 30u);
  for (const GameObject* e : enemies) {
    const glm::vec3 at = e->transform().position();
    EXPECT_GE(at.x, 0.0f);
    EXPECT_LE(at.x, 3.0f);
    EXPECT_GE(at.z, 0.0f);
    EXPECT_LE(at.z, 3.0f);
    EXPECT_EQ(at.y, 0.0f);
  }
}

TEST_F(RespawnMonsterCTest, PointsAreFoundByTheGivenTag) {
  Point(glm::vec3(0.0f), 0.0f, "SpawnPoint");
  Point(glm::vec3(500.0f, 0.0f, 0.0f), 0.0f, "Nest");
  MakeRespawner()->pointName = "Nest";
  engine.RunSeconds(1.6f);
  const auto enemies = Enemies();
  ASSERT_EQ(enemies.size(), 1u);
  // Offsets add at most 10, so a copy from the other point at x = 0 could not reach 500.
  EXPECT_GE(enemies[0]->transform().position().x, 500.0f);
}

TEST_F(RespawnMonsterCTest, WithoutPointsOrTemplateNothingIsCreatedAndTheRespawnerGoes) {
  struct Case {
    const char* what;
    bool point;
    bool withTemplate;
    const char* logged;
  };
  const Case cases[] = {
      {"no spawn point", false, true, "RespawnMonsterC: Respawner: no object tagged 'SpawnPoint'"},
      {"no template", true, false, "RespawnMonsterC: Respawner: no enemy template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLogCapture log;
    GameObject* point = c.point ? Point(glm::vec3(0.0f), 0.0f) : nullptr;
    RespawnMonsterC* r = MakeRespawner(2.0f);
    if (!c.withTemplate) r->enemy = nullptr;
    Ref<GameObject> respawner = &r->gameObject();
    // With a delay of 2 s the removal is due at 3 s, between the checks at 2.9 s and 3.1 s.
    engine.RunSeconds(2.9f);
    EXPECT_TRUE(respawner);
    engine.RunSeconds(0.2f);
    EXPECT_FALSE(respawner) << "removed after delay + 1 s";
    EXPECT_TRUE(Enemies().empty());
    EXPECT_EQ(log.Count(c.logged), 1u);
    if (point) Destroy(point);
    // Lets the destruction finish, so the next case does not find this case's point by its tag.
    engine.RunFrames(1);
  }
}

TEST_F(RespawnMonsterCTest, SpawnPointOrTemplateGoneDuringTheWaitCreatesNothing) {
  for (const bool pointGoes : {true, false}) {
    SCOPED_TRACE(pointGoes ? "spawn point removed" : "template cleared");
    GameObject* point = Point(glm::vec3(0.0f), 0.0f);
    RespawnMonsterC* r = MakeRespawner();
    Ref<GameObject> respawner = &r->gameObject();
    // A third of the way through the wait: the point has been chosen but nothing is created yet.
    engine.RunSeconds(0.5f);
    if (pointGoes)
      Destroy(point);
    else
      r->enemy = nullptr;
    ScopedLogCapture log;
    // Reaches 4 s in total, past both the 1.5 s wait and the respawner's own removal.
    engine.RunSeconds(3.5f);
    EXPECT_TRUE(Enemies().empty());
    EXPECT_FALSE(respawner);
    EXPECT_EQ(log.Count("RespawnMonsterC: Respawner: the chosen spawn point or the enemy template went during the wait"),
              1u);
    if (!pointGoes) Destroy(point);
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace wildkin
