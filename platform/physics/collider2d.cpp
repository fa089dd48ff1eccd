/*
 * Places 2D colliders in the x/y plane, answers point queries on them and ties them to their 2D
 * world and body. Each query builds a fresh shape through the subclass's WorldShape, so it follows
 * the transform at once. The body lookup instead keeps its answer until the world's body epoch
 * changes.
 */
#include "platform/physics/collider2d.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/rigidbody2d.h"

namespace wildkin {

Collider2D::Placement Collider2D::Place() const {
  const Transform& t = transform();
  const glm::vec3 x = t.rotation() * glm::vec3(1, 0, 0);
  const float len = glm::length(glm::vec2(x));
  // Tilting shortens the projected x axis, so it is normalised again; when it points straight
  // along z nothing is left to normalise and the unturned axis stands in.
  const glm::vec2 axisX = len > 1e-6f ? glm::vec2(x) / len : glm::vec2(1, 0);
  return {glm::vec2(t.position()), glm::vec2(t.lossyScale()), axisX, glm::vec2(-axisX.y, axisX.x)};
}

Bounds Collider2D::bounds() const {
  Shape2D s;
  WorldShape(s);
  Bounds b = ShapeBounds2D(s);
  // The shape knows only the plane, so the depth comes from the transform.
  b.center.z = transform().position().z;
  return b;
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
  Shape2D s;
  WorldShape(s);
  return ShapeContains2D(s, point);
}

glm::vec2 Collider2D::ClosestPoint(const glm::vec2& point) const {
  Shape2D s;
  WorldShape(s);
  // The outline search alone would move an inner point out to the edge, so containment is asked
  // first.
  return ShapeContains2D(s, point) ? point : ClosestOnOutline2D(s, point);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  const PhysicsWorld2D* world = PhysicsWorld2D::Find();
  return BodyFor(world ? world->bodyEpoch() : 0);
}

Rigidbody2D* Collider2D::BodyFor(uint32_t epoch) const {
  // A kept null counts as an answer too; epoch 0 means no world and forces a new walk.
  if (epoch == bodyEpoch_ && epoch != 0) return body_.get();
  Rigidbody2D* found = nullptr;
  for (const Transform* t = &transform(); t && !found; t = t->parent())
    for (Component* c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c); rb && rb->isActiveAndEnabled()) {
        found = rb;
        break;
      }
  body_ = found;
  bodyEpoch_ = epoch;
  return found;
}

void Collider2D::OnEnable() { PhysicsWorld2D::Get().Add(*this); }

void Collider2D::OnDisable() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) world->Remove(*this);
}

void Collider2D::OnDestroy() {
  if (PhysicsWorld2D* world = PhysicsWorld2D::Find()) world->Forget(*this);
}

}  // namespace wildkin
