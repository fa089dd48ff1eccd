#pragma once
// Rotation and motion helpers in the game's conventions (degrees, Euler order
// z then x then y, forward +z) that GLM does not spell the same way.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wildkin {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

glm::quat Euler(const glm::vec3& degrees);
glm::quat Euler(float x, float y, float z);
// 0..360 per axis.
glm::vec3 EulerAngles(const glm::quat& q);
// Rotation whose forward is `forward`; identity for a zero vector.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Angle between two rotations or two vectors, in degrees.
float Angle(const glm::quat& a, const glm::quat& b);
float Angle(const glm::vec3& a, const glm::vec3& b);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);

}  // namespace wildkin
