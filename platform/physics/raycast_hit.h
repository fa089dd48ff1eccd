#pragma once
// What a ray query reports about the collider it met.

#include <glm/glm.hpp>

namespace wildkin {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's
  Rigidbody* rigidbody = nullptr;  // the collider's body, if any
};

}  // namespace wildkin
