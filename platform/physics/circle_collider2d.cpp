/*
 * Builds the world circle from the shared placement; a radius of 0.5 at scale (-3, 2) becomes 1.5.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

namespace wildkin {

void CircleCollider2D::WorldShape(Shape2D& out) const {
  const Placement p = Place();
  out.kind = Shape2D::Kind::Circle;
  out.center = p.Apply(offset);
  out.radius = radius * std::max(std::abs(p.scale.x), std::abs(p.scale.y));
  // The caller may pass a shape that held an outline before, so its old points must go.
  out.points.clear();
}

}  // namespace wildkin
