/*
 * Moves water volumes into and out of the animal's reach and checks what that does to its motor,
 * its animator flag, the swim effect and the spawned enemies. The tests share one pattern: build
 * the scene, change what the case needs, add volumes, then call BringInReach and TakeAway and look
 * at the result. Swimming behaves as a single on/off state, not a count of volumes: the first
 * entry turns it on and the first exit turns it off. The enemy test adds a spawn system and gives
 * it time to fill before any water is entered, since clearing can only be seen with a full
 * population.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "enemies/spawn_system.h"
#include "platform/physics/character_controller.h"
#include "tests/player/game_play_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::gameplay_test {
namespace {

// Motor values in force before the animal enters the water. GoogleTest finds the friend PrintTo
// through the argument type, so a failing case prints its two numbers.
struct GravityCase {
  float gravity, maxFallSpeed;
  friend void PrintTo(const GravityCase& c, std::ostream* os) {
    *os << "gravity " << c.gravity << ", max fall " << c.maxFallSpeed;
  }
};

class SwimmingTest : public GamePlayTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(SwimmingTest, WaterHoldsTheAnimalLevelAndLeavingRestoresLandGravity) {
  GamePlayScene s = BuildGamePlayScene(engine);
  // The values are overwritten after the scene is built, so the test can tell restoring from
  // resetting. Starting from 3 and 7, the motor must still end at 10 and 20 after leaving, not at
  // 3 and 7.
  s.motor->movement.gravity = GetParam().gravity;
  s.motor->movement.maxFallSpeed = GetParam().maxFallSpeed;
  GameObject* lake = AddVolume("Lake", "Swim");

  BringInReach(engine, lake);
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 0.0f);
  EXPECT_FLOAT_EQ(s.motor->movement.maxFallSpeed, 0.0f);
  EXPECT_TRUE(s.anim->GetBool("Swiming"));
  EXPECT_TRUE(s.swimEffect->activeSelf());

  TakeAway(engine, lake);
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 10.0f);
  EXPECT_FLOAT_EQ(s.motor->movement.maxFallSpeed, 20.0f);
  EXPECT_FALSE(s.anim->GetBool("Swiming"));
  EXPECT_FALSE(s.swimEffect->activeSelf());
}

// The first case already has the land values, and the third starts with the zeros that swimming
// itself sets. The other two lie below and above the land values, so a result that depended on the
// start would show.
INSTANTIATE_TEST_SUITE_P(Motors, SwimmingTest,
                         ::testing::Values(GravityCase{10.0f, 20.0f}, GravityCase{3.0f, 7.0f}, GravityCase{0.0f, 0.0f},
                                           GravityCase{25.0f, 60.0f}),
                         test::NameFromValue{});

using SwimVolumesTest = GamePlayTest;

TEST_F(SwimVolumesTest, OverlappingVolumesSwimUntilTheFirstIsLeft) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* lake = AddVolume("Lake", "Swim");
  GameObject* river = AddVolume("River", "Swim");
  BringInReach(engine, lake);
  // The value 4 is neither the swimming 0 nor the land 10, so a second entry that applied either
  // one again would be noticed.
  s.motor->movement.gravity = 4.0f;  // something else changed it while swimming
  BringInReach(engine, river);
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 4.0f) << "entering more water while swimming changes nothing";

  TakeAway(engine, lake);
  EXPECT_FALSE(s.anim->GetBool("Swiming"));
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 10.0f);
  // The animal is already on land here although the river was still in reach, so this exit has
  // nothing left to restore.
  TakeAway(engine, river);
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 10.0f);
  EXPECT_FALSE(s.swimEffect->activeSelf());
}

// Counts the pooled enemies of the scene's spawn system ("Enemy" tagged,
// "_Pooled" in the name).
int PooledEnemies() {
  int n = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Enemy"))
    if (go->name().find(SpawnSystem::kPooledMark) != std::string::npos) ++n;
  return n;
}

// A spawn system far from the water keeping three deer; the scene also has
// one deer of its own that the system neither counts nor removes.
SpawnSystem* AddSpawnSystem() {
  auto deer = std::make_shared<CodeTemplate>("Deer", [](GameObject& root) {
    // The tag is set inside the template because PooledEnemies starts from a search by tag.
    root.SetTag("Enemy");
    root.AddComponent<CharacterController>()->height = 2.0f;
  });
  GameObject* go = GameObject::Create("SpawnSystem");
  go->transform().SetPosition(glm::vec3(-1000.0f, 0.0f, -1000.0f));
  auto* spawner = go->AddComponent<SpawnSystem>();
  spawner->enemyPrefab = {deer};
  spawner->SpawnerTag = "Enemy";
  spawner->maxEnemies = 3;
  spawner->useTerrain = false;
  // Shares name and tag with the template but lacks the pooled mark, which is what keeps it out of
  // the count.
  GameObject* own = GameObject::Create("Deer");
  own->SetTag("Enemy");
  own->transform().SetPosition(glm::vec3(-900.0f, 0.0f, -900.0f));
  return spawner;
}

TEST_F(SwimVolumesTest, EnteringWaterClearsTheEnemiesAndLeavingItTopsThemUp) {
  GamePlayScene s = BuildGamePlayScene(engine);
  SpawnSystem* spawner = AddSpawnSystem();
  GameObject* lake = AddVolume("Lake", "Swim");
  GameObject* river = AddVolume("River", "Swim");
  // Two seconds let the system reach its three deer and stop. Without this baseline the later
  // count of 0 would also pass if nothing had ever been created.
  RunSeconds(engine, 2.0f);
  ASSERT_EQ(PooledEnemies(), 3);
  ASSERT_FALSE(spawner->isSpawning);

  BringInReach(engine, lake);
  ASSERT_TRUE(s.anim->GetBool("Swiming"));
  engine.RunFrames(1);
  EXPECT_EQ(PooledEnemies(), 0) << "entering water removes the pooled enemies";
  EXPECT_NE(GameObject::Find("Deer"), nullptr) << "the scene's own deer stays";
  // The river is entered while swimming, so leaving the lake later ends the swim and starts the
  // refill, and leaving the river must not start another.
  BringInReach(engine, river);
  RunSeconds(engine, 2.0f);
  EXPECT_EQ(PooledEnemies(), 0) << "nothing is created while swimming";

  TakeAway(engine, lake);
  EXPECT_TRUE(spawner->isSpawning) << "leaving the water tops the population up";
  RunSeconds(engine, 2.0f);
  EXPECT_EQ(PooledEnemies(), 3);
  TakeAway(engine, river);
  EXPECT_FALSE(spawner->isSpawning) << "already on land";
  EXPECT_EQ(PooledEnemies(), 3);
}

TEST_F(SwimVolumesTest, WorksWithoutAnAnimatorOnTheModel) {
  GamePlayScene s = BuildGamePlayScene(engine);
  // The reference is cleared before the animator is destroyed, and the extra frame lets the
  // destruction finish before the water is entered. From here on s.anim must not be used.
  s.gp->Anim = nullptr;
  Destroy(s.anim);
  engine.RunFrames(1);
  GameObject* lake = AddVolume("Lake", "Swim");
  BringInReach(engine, lake);
  EXPECT_FLOAT_EQ(s.motor->movement.maxFallSpeed, 0.0f);
  TakeAway(engine, lake);
  EXPECT_FLOAT_EQ(s.motor->movement.maxFallSpeed, 20.0f);
  EXPECT_FALSE(s.swimEffect->activeSelf());
}

}  // namespace
}  // namespace wildkin::gameplay_test
