#include "behaviours/stay_near_player.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/tag_handle.h"

namespace wildkin {

namespace {

// Asked every frame: resolved once per engine instead of looked up by name.
const TagHandle kPlayer{"Player"};

}  // namespace

void StayNearPlayer::LateUpdate() {
  GameObject* player = kPlayer.list().FirstActive();
  if (!player || player == &gameObject()) return;
  transform().SetPosition(player->transform().position() + glm::vec3(0.0f, height, 0.0f));
}

WILDKIN_REGISTER_COMPONENT(StayNearPlayer);

}  // namespace wildkin
