#pragma once
// A flat-screen body: a dynamic one falls by Physics2D::gravity x gravityScale
// and follows its velocity; a kinematic one follows its velocity and
// MovePosition only; a static one stays put. No solver: contacts are reported,
// not resolved.

#include <glm/glm.hpp>

#include <cstdint>

#include "platform/engine/component.h"

namespace wildkin {

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : uint8_t { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1.0f;
  float gravityScale = 1.0f;
  float drag = 0.0f;
  bool freezeRotation = false;
  glm::vec2 velocity{0.0f};
  float angularVelocity = 0.0f;  // degrees per second about z

  bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool on) { bodyType = on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  glm::vec2 position() const;
  float rotation() const;  // degrees about z
  // Applied at the next physics step.
  void MovePosition(const glm::vec2& position);
  void MoveRotation(float degrees);
  void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);

  // One physics step of dt seconds; the PhysicsWorld2D calls it.
  void Integrate(float dt);

  template <class V>
  void Reflect(V& v) {
    v("mass", mass);
    v("gravityScale", gravityScale);
    v("drag", drag);
    v("freezeRotation", freezeRotation);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec2 pendingPosition_{0.0f};
  float pendingRotation_ = 0.0f;
  glm::vec2 acceleration_{0.0f};
  bool hasPendingPosition_ = false;
  bool hasPendingRotation_ = false;
};

}  // namespace wildkin
