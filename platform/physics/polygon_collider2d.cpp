/*
 * Builds the collider's world-space polygon by adding the offset to each point, then applying the
 * object's placement.
 */
#include "platform/physics/polygon_collider2d.h"

namespace wildkin {

void PolygonCollider2D::WorldShape(Shape2D& out) const {
  const Placement p = Place();
  out.kind = Shape2D::Kind::Polygon;
  out.points.resize(points.size());
  for (size_t i = 0; i < points.size(); ++i) out.points[i] = p.Apply(offset + points[i]);
}

}  // namespace wildkin
