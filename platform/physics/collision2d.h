#pragma once
// What a 2D collision event carries, seen from the receiving object, and what
// a 2D ray query reports.

#include <glm/glm.hpp>

#include <vector>

namespace wildkin {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f, 1.0f};  // from the other collider towards this one
  Collider2D* collider = nullptr;       // the other
  Collider2D* otherCollider = nullptr;  // this object's
};

struct Collision2D {
  Collider2D* collider = nullptr;       // the other party
  Collider2D* otherCollider = nullptr;  // this object's collider
  Rigidbody2D* rigidbody = nullptr;     // the other's body
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;  // the other's
  Transform* transform = nullptr;
  glm::vec2 relativeVelocity{0.0f};  // the other's velocity minus this one's
  std::vector<ContactPoint2D> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint2D GetContact(int index) const {
    return index >= 0 && index < contactCount() ? contacts[static_cast<size_t>(index)] : ContactPoint2D{};
  }
};

struct RaycastHit2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;  // of the query's distance, when it was finite
  Collider2D* collider = nullptr;
  Transform* transform = nullptr;
  Rigidbody2D* rigidbody = nullptr;

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace wildkin
