#pragma once
// A ball around `center` (local to the transform); the radius scales with the
// largest axis of the object's lossyScale.

#include "platform/physics/collider.h"

namespace wildkin {

class SphereCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;

  CollisionShape WorldShape() const override;
  bool ReadShapeKey(ColliderShapeKey& key) const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center);
    v("radius", radius);
  }
};

}  // namespace wildkin
