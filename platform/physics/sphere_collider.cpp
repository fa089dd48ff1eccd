#include "platform/physics/sphere_collider.h"

#include "platform/engine/transform.h"

namespace wildkin {

CollisionShape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  return CollisionShape::Sphere(t.TransformPoint(center), radius * MaxAbs(t.lossyScale()));
}

}  // namespace wildkin
