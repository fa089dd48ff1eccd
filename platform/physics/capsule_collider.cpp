/*
 * Reduces the capsule to a world-space segment and a radius, taken from the transform's position,
 * rotation and scale.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/engine/transform.h"

namespace wildkin {

CollisionShape CapsuleCollider::WorldShape() const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossyScale();
  const int axis = std::clamp(direction, 0, 2);
  const float r = radius * MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Half the segment between the cap centers: height 2 and radius 0.5 at scale 1 give 0.5. A
  // height under twice the radius gives 0, leaving a sphere.
  const float half = std::max(height * std::abs(scale[axis]) * 0.5f - r, 0.0f);
  glm::vec3 local(0.0f);
  local[axis] = 1.0f;
  const glm::vec3 along = t.rotation() * local;
  const glm::vec3 c = t.TransformPoint(center);
  return CollisionShape::Capsule(c - along * half, c + along * half, r);
}

bool CapsuleCollider::ReadShapeKey(ColliderShapeKey& key) const {
  // WorldShape reads the axis clamped.
  return key.Set({center.x, center.y, center.z, radius, height, static_cast<float>(std::clamp(direction, 0, 2))});
}

}  // namespace wildkin
