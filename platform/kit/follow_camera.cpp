#include "platform/kit/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/math_util.h"
#include "platform/input/input.h"

namespace wildkin {
namespace {

// Orbit speeds are tuned as degrees per axis unit per 50 Hz step. The axes
// are already per-frame deltas, so frame time must not scale them again.
constexpr float kAxisScale = 0.02f;
constexpr float kWalkingSpeed = 0.5f;  // units per second below which the target counts as standing

}  // namespace

void FollowCamera::Awake() {
  // Start from the pose the camera was laid out with.
  const glm::vec3 e = transform().eulerAngles();
  SetOrbitAngles(e.y, DeltaAngle(0.0f, e.x));
}

float FollowCamera::ClampPitch(float pitch) const {
  // Only whole turns are taken off: a big upward drag must stop at the top
  // limit, not wrap round to the bottom one.
  if (pitch < -360.0f) pitch += 360.0f;
  if (pitch > 360.0f) pitch -= 360.0f;
  if (yMinLimit <= yMaxLimit) pitch = std::clamp(pitch, yMinLimit, yMaxLimit);
  return pitch;
}

void FollowCamera::SetOrbitAngles(float yaw, float pitch) {
  yaw_ = Repeat(yaw, 360.0f);
  pitch_ = ClampPitch(pitch);
}

glm::quat FollowCamera::aimRotation() const { return Euler(pitch_, yaw_, 0.0f); }

glm::vec3 FollowCamera::LookPoint() const {
  return target ? target->position() + glm::vec3(0.0f, targetHeight, 0.0f) : transform().position();
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  float yaw = yaw_;
  const Transform* body = bodyTarget ? bodyTarget.get() : target.get();
  if (lockOn) {
    const glm::vec3 f = body->forward();
    if (f.x * f.x + f.z * f.z > 1e-10f) yaw = glm::degrees(std::atan2(f.x, f.z));
  } else {
    yaw += Input::GetAxis("Mouse X") * xSpeed * kAxisScale;
    // Walking (not just turning on the spot) swings the view round behind.
    const glm::vec3 here = target->position();
    const glm::vec2 moved(here.x - lastTarget_.x, here.z - lastTarget_.z);
    const glm::vec3 f = body->forward();
    if (swingBehind > 0.0f && seenTarget_ && Time::deltaTime > 0.0f &&
        glm::length(moved) > kWalkingSpeed * Time::deltaTime && f.x * f.x + f.z * f.z > 1e-10f) {
      const float behind = glm::degrees(std::atan2(f.x, f.z));
      const float step = swingBehind * Time::deltaTime;
      yaw += std::clamp(DeltaAngle(yaw, behind), -step, step);
    }
  }
  lastTarget_ = target->position();
  seenTarget_ = true;
  const float pitch = pitch_ - Input::GetAxis("Mouse Y") * ySpeed * kAxisScale;
  SetOrbitAngles(yaw, pitch);

  if (minDistance <= maxDistance) distance = std::clamp(distance, minDistance, maxDistance);
  const glm::quat rotation = aimRotation();
  const glm::vec3 position = LookPoint() - rotation * glm::vec3(0.0f, 0.0f, distance);
  transform().SetPositionAndRotation(position, rotation);
}

WILDKIN_REGISTER_COMPONENT(FollowCamera);

}  // namespace wildkin
