/*
 * Turns while time counts down, then spends one frame without turning to change the speed and
 * refill time from temp.
 */
#include "behaviours/rotation.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void Rotation::Start() { temp = time; }

void Rotation::Update() {
  if (time > 0.0f) {
    transform().Rotate(rotationSpeed * Time::deltaTime, Space::Self);
    time -= Time::deltaTime;
    return;
  }
  if (isbool) {
    rotationSpeed = rotationSpeed - 2.0f * rotationSpeed;
  } else {
    isbool = true;
    // Triples the speed: 30 becomes 90, and the next swing flips it to -90.
    rotationSpeed = rotationSpeed + 2.0f * rotationSpeed;
  }
  time = temp;
}

WILDKIN_REGISTER_COMPONENT(Rotation);

}  // namespace wildkin
