/*
 * Converts between degrees and GLM quaternions, and steps rotations, points and angles towards
 * targets. Euler and EulerAngles must keep the same axis order, because the inverse reads its
 * angles from the matrix that order produces. Vector lengths are tested before dividing, so
 * degenerate input gives a fixed result instead of NaN.
 */
#include "platform/engine/math_util.h"

#include <algorithm>
#include <cmath>

namespace wildkin {

glm::quat Euler(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }

glm::vec3 EulerAngles(const glm::quat& q) {
  // Inverse of Euler(): R = Ry * Rx * Rz; GLM matrices are column-major (m[col][row]).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx), y, z;
  // Near x = 90 or -90 degrees, y and z turn about the same line and only their combination can be
  // recovered, so z becomes 0 and y takes the whole turn.
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) deg[i] = Repeat(deg[i], 360.0f);
  return deg;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  // When up is parallel to forward the cross product vanishes, so another axis stands in: y, or z
  // if forward is itself nearly vertical.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, so the absolute dot product picks the shorter angle, 0 to 180.
  // Rounding can push it past 1, where acos gives NaN.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
  const float denom = glm::length(a) * glm::length(b);
  if (denom < 1e-12f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and a limit of 30, the fraction is 1/3; the cap at 1 prevents
  // overshooting.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  const glm::vec3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxDistance || dist < 1e-9f) return target;
  return current + d / dist * maxDistance;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Floor keeps negative input in range: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// rounding at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // Takes the short way round: 350 to 10 gives 20, while 10 to 350 gives 340 and becomes -20.
  // Exactly half a turn stays +180.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace wildkin
