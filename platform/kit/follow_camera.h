#pragma once
// The third-person camera: orbits the target at `distance`, looking at a point
// `targetHeight` above it, turned by the "Mouse X"/"Mouse Y" axes. With lockOn
// it stays behind the body target's facing instead (pitch still follows
// "Mouse Y"). With swingBehind it eases round behind the body target while the
// target walks, the way a phone game's camera settles behind the animal; a
// look drag still turns it. Placed in LateUpdate, after everything has moved.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

struct FollowCamera : Component {
  TransformRef target;      // what it looks at
  TransformRef bodyTarget;  // whose facing lockOn follows (target when unset)
  float targetHeight = 1.6f;
  float distance = 4.0f;
  float minDistance = 1.0f;
  float maxDistance = 10.0f;
  // Degrees of orbit per unit of axis movement, times 0.02: "Mouse X"/"Mouse Y"
  // are per-frame deltas, so no frame time enters.
  float xSpeed = 250.0f;
  float ySpeed = 120.0f;
  float yMinLimit = -20.0f;  // pitch, degrees (positive looks down on the target)
  float yMaxLimit = 80.0f;
  bool lockOn = false;
  float swingBehind = 0.0f;  // degrees per second towards the body's back while the target moves; 0: never

  // The rotation the camera looks with (its orbit), for aiming.
  glm::quat aimRotation() const;
  // The point it looks at: the target raised by targetHeight.
  glm::vec3 LookPoint() const;

  // Orbit angles in degrees: yaw about world up, pitch down from level.
  float orbitYaw() const { return yaw_; }
  float orbitPitch() const { return pitch_; }
  void SetOrbitAngles(float yaw, float pitch);

  void Awake() override;
  void LateUpdate() override;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("bodyTarget", bodyTarget);
    v("targetHeight", targetHeight);
    v("distance", distance);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("xSpeed", xSpeed);
    v("ySpeed", ySpeed);
    v("yMinLimit", yMinLimit);
    v("yMaxLimit", yMaxLimit);
    v("lockOn", lockOn);
    v("swingBehind", swingBehind);
  }

 private:
  float ClampPitch(float pitch) const;

  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  glm::vec3 lastTarget_{0.0f};
  bool seenTarget_ = false;
};

}  // namespace wildkin
