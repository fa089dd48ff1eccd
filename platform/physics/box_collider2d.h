#pragma once
// A rectangle of `size` around the offset, turned and scaled with the object.

#include "platform/physics/collider2d.h"

namespace wildkin {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f};

  void WorldShape(Shape2D& out) const override;

  template <class V>
  void Reflect(V& v) {
    Collider2D::Reflect(v);
    v("size", size);
  }
};

}  // namespace wildkin
