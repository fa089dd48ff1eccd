#include "behaviours/rotate_object_with_swipe.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"

namespace wildkin {

// Per step, not per second: neither turn is scaled by time.
void RotateObjectWithSwipe::FixedUpdate() {
  if (Input::GetMouseButton(kTurnButton)) {
    const float h = horizontalSpeed * Input::GetAxis("Mouse X");
    const float v = verticalSpeed * Input::GetAxis("Mouse Y");
    transform().Rotate(glm::vec3(-v, -h, 0.0f), Space::Self);
  } else {
    transform().Rotate(glm::vec3(0.0f, rotationSpeed, 0.0f), Space::Self);
  }
}

WILDKIN_REGISTER_COMPONENT(RotateObjectWithSwipe);

}  // namespace wildkin
