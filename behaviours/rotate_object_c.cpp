/*
 * Scales the rates by frame time, so the default rotateY of 5 completes a turn in 72 seconds.
 */
#include "behaviours/rotate_object_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void RotateObjectC::Update() {
  transform().Rotate(glm::vec3(rotateX, rotateY, rotateZ) * Time::deltaTime, Space::Self);
}

WILDKIN_REGISTER_COMPONENT(RotateObjectC);

}  // namespace wildkin
