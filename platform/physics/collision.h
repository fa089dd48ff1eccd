#pragma once
// What 3D contact events carry: the Collision handed to OnCollisionEnter, the
// ControllerColliderHit handed to OnControllerColliderHit, and the flags a
// CharacterController move reports.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace wildkin {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider towards this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0.0f;
};

// Seen from the receiving object: the fields name the other party.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other's body, if any
  glm::vec3 relativeVelocity{0.0f};  // the other's velocity minus this one's (before landing)
  std::vector<ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  ContactPoint GetContact(int index) const {
    return index >= 0 && index < contactCount() ? contacts[static_cast<size_t>(index)] : ContactPoint{};
  }
};

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 moveDirection{0.0f};
  float moveLength = 0.0f;  // how far the move had gone when it met the collider
};

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// Whether `flags` holds every bit of `bits` (never for None).
constexpr bool Has(CollisionFlags flags, CollisionFlags bits) { return (flags & bits) == bits && bits != CollisionFlags::None; }

}  // namespace wildkin
