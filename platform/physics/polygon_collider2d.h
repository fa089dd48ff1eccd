#pragma once
// An outline through `points` (in order, around the offset; convex or not),
// turned and scaled with the object. Fewer than three points touch nothing.

#include <vector>

#include "platform/physics/collider2d.h"

namespace wildkin {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void WorldShape(Shape2D& out) const override;

  template <class V>
  void Reflect(V& v) {
    Collider2D::Reflect(v);
    v("points", points);
  }
};

}  // namespace wildkin
