/*
 * Places the ball in world space for collision and packs its centre and radius, still in local
 * terms, as its key.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/engine/transform.h"

namespace wildkin {

CollisionShape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  return CollisionShape::Sphere(t.TransformPoint(center), radius * MaxAbs(t.lossyScale()));
}

bool SphereCollider::ReadShapeKey(ColliderShapeKey& key) const { return key.Set({center.x, center.y, center.z, radius}); }

}  // namespace wildkin
