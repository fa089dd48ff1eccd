/*
 * Activates the panel at scene start when its progress key reads 0, which a missing key also does.
 */
#include "menus/first_start_panel.h"

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/store/stores.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(FirstStartPanel);

void FirstStartPanel::Start() {
  if (panel && Stores::Progress().GetInt(key, 0) == 0) panel->SetActive(true);
}

}  // namespace wildkin
