#pragma once
// A circle around the offset; the radius scales with the larger of the
// object's x and y scale.

#include "platform/physics/collider2d.h"

namespace wildkin {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  void WorldShape(Shape2D& out) const override;

  template <class V>
  void Reflect(V& v) {
    Collider2D::Reflect(v);
    v("radius", radius);
  }
};

}  // namespace wildkin
