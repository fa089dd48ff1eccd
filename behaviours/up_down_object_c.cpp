/*
 * Moves before checking the timer, so the frame that reverses still travels the old way.
 */
#include "behaviours/up_down_object_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void UpDownObjectC::Update() {
  transform().Translate(glm::vec3(moveX, moveY, moveZ) * Time::deltaTime, Space::Self);
  if (wait >= duration) {
    moveX = -moveX;
    moveY = -moveY;
    moveZ = -moveZ;
    // Drops any overshoot, so a swing can outlast duration by a frame or so.
    wait = 0.0f;
  } else {
    wait += Time::deltaTime;
  }
}

WILDKIN_REGISTER_COMPONENT(UpDownObjectC);

}  // namespace wildkin
