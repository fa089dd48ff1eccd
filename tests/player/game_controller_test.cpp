// The scene's handles on the player: taken from the objects tagged "Player"
// and "Master" when the scene starts.

#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "player/attack_trigger_c.h"
#include "player/game_controller.h"
#include "player/game_play.h"
#include "player/health_bar1.h"
#include "player/player_animation_c.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

using GameControllerTest = test::GameTest;

// Every component goes in before the controller's first frame, because the handles are taken at
// start. The object names differ from the tags, so a match shows that the lookup goes by tag.
TEST_F(GameControllerTest, TakesThePlayersComponentsAtStart) {
  engine.BeginBuild();  // the attack controller wakes with its point set
  auto* master = GameObject::Create("Den");
  master->SetTag("Master");
  auto* wolf = GameObject::Create("Wolf");
  wolf->SetTag("Player");
  wolf->AddComponent<StatusC>();
  wolf->AddComponent<CharacterController>();
  wolf->AddComponent<CharacterMotor>()->readInput = false;
  auto* play = wolf->AddComponent<GamePlay>();
  auto* driver = wolf->AddComponent<PlayerAnimationC>();
  auto* attack = wolf->AddComponent<AttackTriggerC>();
  attack->attackPoint = &GameObject::Create("AttackPoint", &wolf->transform())->transform();
  // The bar sits on a child of the player, not on the player itself, so the controller has to
  // search below the tagged object to fill enemyHealth.
  auto* bar = GameObject::Create("LevelBar", &wolf->transform())->AddComponent<HealthBar1>();
  auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
  engine.EndBuild();
  engine.RunFrames(1);

  EXPECT_EQ(controller->Player.get(), wolf);
  EXPECT_EQ(controller->Master.get(), master);
  EXPECT_EQ(controller->gamePlay.get(), play);
  EXPECT_EQ(controller->playerAnim.get(), driver);
  EXPECT_EQ(controller->Attack.get(), attack);
  EXPECT_EQ(controller->enemyHealth.get(), bar);
}

// The scene holds only the controller, so neither tag can be found. The run must get through start
// without touching a missing player, leave the handles empty and report the problem a single time.
// The capture comes first so that the message logged during that frame is caught.
TEST_F(GameControllerTest, WithoutAPlayerItLogsAndHoldsNothing) {
  ScopedLogCapture log;
  auto* controller = GameObject::Create("GameController")->AddComponent<GameController>();
  engine.RunFrames(1);
  EXPECT_FALSE(controller->Player);
  EXPECT_FALSE(controller->Master);
  EXPECT_FALSE(controller->gamePlay);
  EXPECT_EQ(log.Count("GameController: 'GameController' found no object tagged Player"), 1u);
}

}  // namespace
}  // namespace wildkin
