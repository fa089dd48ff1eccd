/*
 * Polls the key each frame and flips the camera object's own active flag; with minimapCam unset
 * the key does nothing.
 */
#include "behaviours/minimap_on_off_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"

namespace wildkin {

void MinimapOnOffC::Update() {
  if (Input::GetKeyDown(KeyCode::M) && minimapCam) minimapCam->SetActive(!minimapCam->activeSelf());
}

WILDKIN_REGISTER_COMPONENT(MinimapOnOffC);

}  // namespace wildkin
