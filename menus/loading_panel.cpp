#include "menus/loading_panel.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(loadingPanel);

// The scene it covers may have been left paused (a menu opened mid-game).
void loadingPanel::Start() {
  Time::timeScale = 1.0f;
  Destroy(&gameObject(), kLifeSeconds);
}

}  // namespace wildkin
