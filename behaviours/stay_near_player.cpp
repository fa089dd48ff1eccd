#include "behaviours/stay_near_player.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void StayNearPlayer::LateUpdate() {
  GameObject* player = GameObject::FindWithTag("Player");
  if (!player || player == &gameObject()) return;
  transform().SetPosition(player->transform().position() + glm::vec3(0.0f, height, 0.0f));
}

WILDKIN_REGISTER_COMPONENT(StayNearPlayer);

}  // namespace wildkin
