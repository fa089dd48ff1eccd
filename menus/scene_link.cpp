/*
 * Loads the scene named in its field when Go is called; an empty name only logs a warning.
 */
#include "menus/scene_link.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(SceneLink);

void SceneLink::Go() {
  if (scene.empty()) {
    Log::Warningf("SceneLink: {} names no scene", gameObject().name());
    return;
  }
  SceneManager::LoadScene(scene);
}

}  // namespace wildkin
