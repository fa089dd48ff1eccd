#include <gtest/gtest.h>

#include <ostream>

#include "tests/player/game_play_scene.h"

namespace wildkin::gameplay_test {
namespace {

struct GravityCase {
  float gravity, maxFallSpeed;
  friend void PrintTo(const GravityCase& c, std::ostream* os) {
    *os << "gravity " << c.gravity << ", max fall " << c.maxFallSpeed;
  }
};

class SwimmingTest : public GamePlayTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(SwimmingTest, WaterHoldsTheAnimalLevelAndLeavingRestoresLandGravity) {
  GamePlayScene s = BuildGamePlayScene(engine);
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

INSTANTIATE_TEST_SUITE_P(Motors, SwimmingTest,
                         ::testing::Values(GravityCase{10.0f, 20.0f}, GravityCase{3.0f, 7.0f}, GravityCase{0.0f, 0.0f},
                                           GravityCase{25.0f, 60.0f}));

using SwimVolumesTest = GamePlayTest;

TEST_F(SwimVolumesTest, OverlappingVolumesSwimUntilTheFirstIsLeft) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* lake = AddVolume("Lake", "Swim");
  GameObject* river = AddVolume("River", "Swim");
  BringInReach(engine, lake);
  s.motor->movement.gravity = 4.0f;  // something else changed it while swimming
  BringInReach(engine, river);
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 4.0f) << "entering more water while swimming changes nothing";

  TakeAway(engine, lake);
  EXPECT_FALSE(s.anim->GetBool("Swiming"));
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 10.0f);
  TakeAway(engine, river);
  EXPECT_FLOAT_EQ(s.motor->movement.gravity, 10.0f);
  EXPECT_FALSE(s.swimEffect->activeSelf());
}

// The scene's spawn system as the swim steps reach it: by its registered
// name, counting the calls it gets.
struct SpawnSystem : Component {
  int destroyAll = 0;
  int checkLeft = 0;
  void DestroyAllEnemies() { ++destroyAll; }
  void CheckEnemiesLeft() { ++checkLeft; }
  static void Methods(MethodTable& m) {
    m.Add("DestroyAllEnemies", &SpawnSystem::DestroyAllEnemies).Add("CheckEnemiesLeft", &SpawnSystem::CheckEnemiesLeft);
  }
};
WILDKIN_REGISTER_COMPONENT(SpawnSystem);

TEST_F(SwimVolumesTest, EnteringWaterClearsTheEnemiesAndLeavingItTopsThemUp) {
  GamePlayScene s = BuildGamePlayScene(engine);
  auto* spawner = GameObject::Create("Spawner")->AddComponent<SpawnSystem>();
  GameObject* lake = AddVolume("Lake", "Swim");
  GameObject* river = AddVolume("River", "Swim");

  BringInReach(engine, lake);
  ASSERT_TRUE(s.anim->GetBool("Swiming"));
  EXPECT_EQ(spawner->destroyAll, 1);
  EXPECT_EQ(spawner->checkLeft, 0);
  BringInReach(engine, river);
  EXPECT_EQ(spawner->destroyAll, 1) << "already swimming";

  TakeAway(engine, lake);
  EXPECT_EQ(spawner->checkLeft, 1);
  TakeAway(engine, river);
  EXPECT_EQ(spawner->checkLeft, 1) << "already on land";
  EXPECT_EQ(spawner->destroyAll, 1);
}

TEST_F(SwimVolumesTest, WorksWithoutAnAnimatorOnTheModel) {
  GamePlayScene s = BuildGamePlayScene(engine);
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
