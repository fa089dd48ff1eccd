#include "behaviours/shake_object.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void ShakeObject::Shake() {
  originPosition = transform().position();
  originRotation = transform().rotation();
  StartShake = true;
  temp_shake_intensity = shake_intensity;
  currentTime = 0.0f;
}

void ShakeObject::Update() {
  if (!StartShake || temp_shake_intensity <= 0.0f || currentTime >= ShakeDuration) return;
  // Components drawn in the order x, y, z, w; the sum is normalised on the
  // way into the transform.
  const float i = temp_shake_intensity;
  glm::quat q = originRotation;
  q.x += kRotationScale * Random::Range(-i, i);
  q.y += kRotationScale * Random::Range(-i, i);
  q.z += kRotationScale * Random::Range(-i, i);
  q.w += kRotationScale * Random::Range(-i, i);
  transform().SetRotation(q);
  temp_shake_intensity -= shake_decay;
  currentTime += Time::deltaTime;
}

WILDKIN_REGISTER_COMPONENT(ShakeObject);

}  // namespace wildkin
