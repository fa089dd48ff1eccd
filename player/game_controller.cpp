/*
 * Resolves the scene handles once, at start: two objects by tag, then the components from the
 * player.
 */
#include "player/game_controller.h"

#include "platform/content/component_registry.h"
#include "platform/engine/log.h"

namespace wildkin {

void GameController::Start() {
  Player = GameObject::FindWithTag("Player");
  Master = GameObject::FindWithTag("Master");
  // Returning here leaves the four component handles as they were, since there is no player to
  // search.
  if (!Player) {
    Log::Warningf("GameController: '{}' found no object tagged Player", gameObject().name());
    return;
  }
  gamePlay = Player->GetComponent<GamePlay>();
  enemyHealth = Player->GetComponentInChildren<HealthBar1>();
  playerAnim = Player->GetComponent<PlayerAnimationC>();
  Attack = Player->GetComponent<AttackTriggerC>();
}

WILDKIN_REGISTER_COMPONENT(GameController);

}  // namespace wildkin
