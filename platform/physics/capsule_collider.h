#pragma once
// A capsule around `center`: `height` end to end (caps included) along the
// local axis `direction` (0 x, 1 y, 2 z), `radius` round. The height scales
// with that axis of the lossyScale, the radius with the larger of the others.

#include "platform/physics/collider.h"

namespace wildkin {

class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  CollisionShape WorldShape() const override;
  bool ReadShapeKey(ColliderShapeKey& key) const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center);
    v("radius", radius);
    v("height", height);
    v("direction", direction);
  }
};

}  // namespace wildkin
