#pragma once
// A box of `size` around `center` (local to the transform), turned with the
// object's rotation and stretched by its lossyScale; tests treat it as an
// oriented box.

#include "platform/physics/collider.h"

namespace wildkin {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  CollisionShape WorldShape() const override;
  bool ReadShapeKey(ColliderShapeKey& key) const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center);
    v("size", size);
  }
};

}  // namespace wildkin
