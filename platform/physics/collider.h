#pragma once
// Base of every 3D collider: takes part in physics while it is enabled on an
// active object (it joins the PhysicsWorld in OnEnable and leaves in
// OnDisable; subclasses overriding those call the base). A trigger reports
// overlaps instead of being solid.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math_util.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape_key.h"
#include "platform/physics/collision_shape.h"
#include "platform/physics/raycast_hit.h"

namespace wildkin {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;

  // World-space box around the collider as it stands now.
  Bounds bounds() const { return ShapeBounds(WorldShape()); }
  // `position` itself when inside, else the nearest point of the surface.
  glm::vec3 ClosestPoint(const glm::vec3& position) const { return ShapeClosestPoint(WorldShape(), position); }
  glm::vec3 ClosestPointOnBounds(const glm::vec3& position) const { return bounds().ClosestPoint(position); }
  // This collider alone, as it stands now.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
  // The nearest enabled Rigidbody on this object or above it; null for a
  // static collider. Re-parenting under another body shows after any body
  // is next enabled or disabled.
  Rigidbody* attachedRigidbody() const;

  // The shape in world space, from the transform (lossyScale applied).
  virtual CollisionShape WorldShape() const = 0;
  // Fills `key` with every field WorldShape reads; false when the shape
  // depends on more than fields (a terrain's data): it is then built anew at
  // every sync.
  virtual bool ReadShapeKey(ColliderShapeKey& key) const {
    (void)key;
    return false;
  }
  virtual bool isTerrain() const { return false; }

  // Registration serial in the physics world; 0 while out of it.
  uint32_t physicsId() const { return physicsId_; }

  template <class V>
  void Reflect(V& v) {
    v("isTrigger", isTrigger);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  static float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }
  static float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

 private:
  friend class PhysicsWorld;
  template <class, class, class, class>
  friend class PhysicsWorldBase;
  Rigidbody* BodyFor(uint32_t epoch) const;

  uint32_t physicsId_ = 0;
  uint32_t slot_ = 0;
  mutable Ref<Rigidbody> body_;
  mutable uint32_t bodyEpoch_ = ~0u;
};

}  // namespace wildkin
