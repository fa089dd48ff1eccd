#pragma once
// A body the physics step moves: a dynamic one falls by Physics::gravity
// (when useGravity) and follows its velocity until it rests on the terrain; a
// kinematic one moves only where MovePosition puts it. There is no solver:
// bodies pass through other colliders and only report the contact.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "platform/engine/component.h"

namespace wildkin {

enum class RigidbodyConstraints : uint8_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePositionZ = 4,
  FreezeRotationX = 8,
  FreezeRotationY = 16,
  FreezeRotationZ = 32,
  FreezePosition = 7,
  FreezeRotation = 56,
  FreezeAll = 63,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints bits) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(bits)) == static_cast<uint8_t>(bits);
}

enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // linear damping per second
  bool useGravity = true;
  bool isKinematic = false;
  glm::vec3 velocity{0.0f};
  glm::vec3 angularVelocity{0.0f};  // radians per second about world axes
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  glm::vec3 position() const;
  glm::quat rotation() const;
  // Applied at the next physics step, kinematic or not.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Whether the last step stopped its fall on the ground.
  bool resting() const { return resting_; }
  // Velocity before the last step's landing took the fall out of it.
  const glm::vec3& impactVelocity() const { return impactVelocity_; }

  // One physics step of dt seconds; the PhysicsWorld calls it.
  void Integrate(float dt);

  template <class V>
  void Reflect(V& v) {
    v("mass", mass);
    v("drag", drag);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // How far the pivot sits above the lowest point of the body's solid colliders.
  float PivotHeightAboveBottom() const;

  glm::vec3 pendingPosition_{0.0f};
  glm::quat pendingRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 acceleration_{0.0f};  // from forces, for the next step
  glm::vec3 impactVelocity_{0.0f};
  bool hasPendingPosition_ = false;
  bool hasPendingRotation_ = false;
  bool resting_ = false;
};

}  // namespace wildkin
