/*
 * Ties a 3D collider to its physics world and its body, and casts single rays against it. Enabling
 * registers the collider, while disabling and destroying use whatever world still exists. The body
 * lookup walks up the parents and keeps its answer, null included, until the world's body epoch
 * changes.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace wildkin {

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const float len = glm::length(ray.direction);
  // Written as a negation so that a NaN length is refused along with a zero one, before the
  // division below.
  if (!(len > 0.0f)) return false;
  const glm::vec3 dir = ray.direction / len;
  float t = 0.0f;
  glm::vec3 n(0.0f);
  if (!RaycastShape(WorldShape(), ray.origin, dir, maxDistance, t, n)) return false;
  hit.point = ray.origin + dir * t;
  hit.normal = n;
  hit.distance = t;
  hit.collider = const_cast<Collider*>(this);
  hit.transform = &transform();
  hit.rigidbody = attachedRigidbody();
  return true;
}

Rigidbody* Collider::attachedRigidbody() const {
  const PhysicsWorld* world = PhysicsWorld::Find();
  return BodyFor(world ? world->bodyEpoch() : 0);
}

Rigidbody* Collider::BodyFor(uint32_t epoch) const {
  // Epoch 0 is what attachedRigidbody passes when there is no world, so it never reuses the kept
  // answer and walks the parents again.
  if (epoch == bodyEpoch_ && epoch != 0) return body_.get();
  Rigidbody* found = nullptr;
  for (const Transform* t = &transform(); t && !found; t = t->parent())
    for (Component* c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->isActiveAndEnabled()) {
        found = rb;
        break;
      }
  body_ = found;
  bodyEpoch_ = epoch;
  return found;
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Forget(*this);
}

}  // namespace wildkin
