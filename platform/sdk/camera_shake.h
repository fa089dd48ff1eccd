#pragma once
// Shakes a camera: for `duration` seconds its local position wanders around
// where it rests by up to `magnitude`, fading out, and lands back exactly on
// the rest position. The wander comes from wildkin::Random, so a seeded run
// shakes the same way every time. The offset is applied after every
// LateUpdate, so a follow camera on the same object places the camera first
// and the shake moves the rest position along with it.

#include <glm/glm.hpp>

#include "platform/engine/component.h"

namespace wildkin {

struct CameraShake : Component {
  float duration = 0.3f;    // seconds, used by Shake()
  float magnitude = 0.2f;   // largest offset in units, at the start
  float frequency = 25.0f;  // new directions per second; 0 or less: one per frame
  bool useUnscaledTime = false;  // shake through pauses and slow motion

  bool isShaking = false;

  void Shake() { Shake(duration); }
  // A shake of `seconds` (`duration` when not positive). During a shake it
  // starts over from full strength around the same rest position.
  void Shake(float seconds);
  // Ends a shake at once, back on the rest position.
  void StopShake();

  // Where the camera sits when not shaking (valid while isShaking).
  const glm::vec3& restPosition() const { return rest_; }

  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
    v("magnitude", magnitude);
    v("frequency", frequency);
    v("useUnscaledTime", useUnscaledTime);
    v("isShaking", isShaking);
  }
  static void Methods(MethodTable& m) {
    // One name serves both: a call without an argument reads as 0, which means `duration`.
    m.Add("Shake", static_cast<void (CameraShake::*)(float)>(&CameraShake::Shake))
        .Add("StopShake", &CameraShake::StopShake);
  }

 private:
  friend class CameraShakeSystem;
  // One frame of the shake; run by CameraShakeSystem after LateUpdate.
  void Advance();
  // The rest position under whatever moved the camera since the last frame.
  glm::vec3 CurrentRest() const;

  glm::vec3 rest_{0.0f};
  glm::vec3 applied_{0.0f};  // the local position this component last set
  bool offsetApplied_ = false;
  float elapsed_ = 0.0f;
  float length_ = 0.0f;
  float phase_ = 0.0f;  // 0..1 between the previous and next direction
  glm::vec3 from_{0.0f};
  glm::vec3 to_{0.0f};
};

}  // namespace wildkin
