/*
 * Moves a body one step at a time and keeps it from sinking into the terrain. Moves, turns and
 * forces are queued between steps; Integrate applies the queued pose, turns acceleration into
 * velocity and velocity into position, then lifts the result to the ground height if needed. The
 * queue is cleared as it is used, so a request acts once. The PhysicsWorld holds the body while it
 * is enabled.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace wildkin {

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::MovePosition(const glm::vec3& p) {
  pendingPosition_ = p;
  hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
  pendingRotation_ = glm::normalize(q);
  hasPendingRotation_ = true;
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  const float m = mass > 0.0f ? mass : 1.0f;
  switch (mode) {
    case ForceMode::Force:
      acceleration_ += force / m;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

// Walks the active transform tree for the lowest bound among solid colliders attached to this
// body, so a nested body's colliders don't count. With the pivot at 5 and the lowest bound at 4 it
// returns 1; with no collider it returns 0 and the pivot itself meets the ground.
float Rigidbody::PivotHeightAboveBottom() const {
  const float pivot = transform().position().y;
  float lowest = std::numeric_limits<float>::infinity();
  auto visit = [&](auto& self, const Transform& t) -> void {
    for (Component* c : t.gameObject().components()) {
      auto* col = dynamic_cast<Collider*>(c);
      if (!col || col->isTrigger || !col->isActiveAndEnabled() || col->attachedRigidbody() != this) continue;
      lowest = std::min(lowest, col->bounds().min().y);
    }
    for (const Transform* child : t.children())
      if (child->gameObject().activeInHierarchy()) self(self, *child);
  };
  visit(visit, transform());
  return std::isfinite(lowest) ? pivot - lowest : 0.0f;
}

void Rigidbody::Integrate(float dt) {
  Transform& t = transform();
  if (hasPendingRotation_) t.SetRotation(pendingRotation_);
  if (hasPendingPosition_) t.SetPosition(pendingPosition_);
  hasPendingPosition_ = hasPendingRotation_ = false;
  resting_ = false;
  if (isKinematic) {
    acceleration_ = glm::vec3(0.0f);
    return;
  }
  velocity += acceleration_ * dt;
  acceleration_ = glm::vec3(0.0f);
  if (useGravity) velocity += Physics::gravity * dt;
  // Dividing keeps the factor between 0 and 1 however large the drag: drag 2 over 0.5 s halves the
  // velocity, and never reverses it.
  if (drag > 0.0f) velocity *= 1.0f / (1.0f + drag * dt);
  for (int axis = 0; axis < 3; ++axis)
    if (Has(constraints, static_cast<RigidbodyConstraints>(1 << axis))) velocity[axis] = 0.0f;
  impactVelocity_ = velocity;

  glm::vec3 p = t.position() + velocity * dt;
  PhysicsWorld& world = PhysicsWorld::Get();
  float ground = 0.0f;
  if (world.GroundHeight(p.x, p.z, ground)) {
    // Measured after the queued turn, which can change how far the colliders reach below the
    // pivot.
    const float above = PivotHeightAboveBottom();
    if (p.y - above <= ground) {
      p.y = ground + above;
      if (velocity.y < 0.0f) velocity.y = 0.0f;
      resting_ = true;
    }
  }
  t.SetPosition(p);

  const bool turnFree = !Has(constraints, RigidbodyConstraints::FreezeRotation);
  const float spin = glm::length(angularVelocity);
  if (turnFree && spin > 1e-6f) {
    glm::vec3 w = angularVelocity;
    for (int axis = 0; axis < 3; ++axis)
      if (Has(constraints, static_cast<RigidbodyConstraints>(8 << axis))) w[axis] = 0.0f;
    // Measured again because the frozen axes may have held all of the spin, leaving nothing to
    // divide by.
    const float len = glm::length(w);
    if (len > 1e-6f) t.SetRotation(glm::angleAxis(len * dt, w / len) * t.rotation());
  }
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
}

}  // namespace wildkin
