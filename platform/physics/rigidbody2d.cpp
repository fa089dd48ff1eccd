/*
 * Steps a body in the x/y plane while leaving its z alone. Queued moves and turns are applied
 * first, then forces, gravity and drag change a dynamic body's velocity, and that velocity moves
 * it. A kinematic body skips the middle part, so its queued forces are dropped. Nothing here looks
 * at the ground or at other bodies.
 */
#include "platform/physics/rigidbody2d.h"

#include <cmath>

#include "platform/engine/math_util.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world_2d.h"

namespace wildkin {

glm::vec2 Rigidbody2D::position() const { return glm::vec2(transform().position()); }

// Reads the angle off the turned x axis, so it lies between -180 and 180: an axis turned to (0, 1)
// gives 90.
float Rigidbody2D::rotation() const {
  const glm::vec3 x = transform().rotation() * glm::vec3(1, 0, 0);
  return glm::degrees(std::atan2(x.y, x.x));
}

void Rigidbody2D::MovePosition(const glm::vec2& p) {
  pendingPosition_ = p;
  hasPendingPosition_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  pendingRotation_ = degrees;
  hasPendingRotation_ = true;
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
  const float m = mass > 0.0f ? mass : 1.0f;
  if (mode == ForceMode2D::Impulse)
    velocity += force / m;
  else
    acceleration_ += force / m;
}

void Rigidbody2D::Integrate(float dt) {
  Transform& t = transform();
  const bool moves = bodyType != RigidbodyType2D::Static;
  if (hasPendingRotation_ && moves) t.SetRotation(AngleAxis(pendingRotation_, glm::vec3(0, 0, 1)));
  if (hasPendingPosition_ && moves) t.SetPosition(glm::vec3(pendingPosition_, t.position().z));
  hasPendingPosition_ = hasPendingRotation_ = false;
  // Queued moves and forces are dropped for a static body, so they can't take effect later if
  // bodyType changes.
  if (!moves) {
    acceleration_ = glm::vec2(0.0f);
    return;
  }
  if (bodyType == RigidbodyType2D::Dynamic) {
    velocity += (acceleration_ + Physics2D::gravity * gravityScale) * dt;
    if (drag > 0.0f) velocity *= 1.0f / (1.0f + drag * dt);
  }
  acceleration_ = glm::vec2(0.0f);
  if (velocity != glm::vec2(0.0f)) t.SetPosition(t.position() + glm::vec3(velocity * dt, 0.0f));
  if (!freezeRotation && angularVelocity != 0.0f)
    t.SetRotation(AngleAxis(angularVelocity * dt, glm::vec3(0, 0, 1)) * t.rotation());
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::Get().AddBody(*this); }

void Rigidbody2D::OnDisable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) world->RemoveBody(*this);
}

}  // namespace wildkin
