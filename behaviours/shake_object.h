#pragma once
// Shakes its object's rotation around where it stood when Shake() was
// called, with an intensity that fades a little every frame.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class ShakeObject : public Component {
 public:
  // Each rotation component moves by this share of the drawn intensity.
  static constexpr float kRotationScale = 0.1f;

  glm::vec3 originPosition{0.0f};  // recorded only
  glm::quat originRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float ShakeDuration = 5.0f;  // seconds
  float shake_decay = 0.002f;  // intensity lost per frame
  float shake_intensity = 0.3f;
  bool StartShake = false;
  float temp_shake_intensity = 0.0f;
  float currentTime = 0.0f;

  void Shake();

  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("originPosition", originPosition);
    v("originRotation", originRotation);
    v("ShakeDuration", ShakeDuration);
    v("shake_decay", shake_decay);
    v("shake_intensity", shake_intensity);
    v("StartShake", StartShake);
    v("temp_shake_intensity", temp_shake_intensity);
    v("currentTime", currentTime);
  }

  static void Methods(MethodTable& m) { m.Add("Shake", &ShakeObject::Shake); }
};

}  // namespace wildkin
