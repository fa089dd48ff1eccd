/*
 * Builds the world-space oriented box from the transform, and a key from the local fields that
 * shape it.
 */
#include "platform/physics/box_collider.h"

#include "platform/engine/transform.h"

namespace wildkin {

CollisionShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  // The absolute value keeps half sizes non-negative under mirroring scales.
  return CollisionShape::Box(t.TransformPoint(center), t.rotation(), glm::abs(size * t.lossyScale()) * 0.5f);
}

bool BoxCollider::ReadShapeKey(ColliderShapeKey& key) const {
  return key.Set({center.x, center.y, center.z, size.x, size.y, size.z});
}

}  // namespace wildkin
