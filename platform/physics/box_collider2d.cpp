/*
 * Turns the rectangle into a four-point world polygon, overwriting the kind and points of the
 * caller's shape.
 */
#include "platform/physics/box_collider2d.h"

namespace wildkin {

void BoxCollider2D::WorldShape(Shape2D& out) const {
  const Placement p = Place();
  const glm::vec2 h = size * 0.5f;
  out.kind = Shape2D::Kind::Polygon;
  out.points.resize(4);
  // Corners go counter-clockwise in local space, before placement.
  out.points[0] = p.Apply(offset + glm::vec2(-h.x, -h.y));
  out.points[1] = p.Apply(offset + glm::vec2(h.x, -h.y));
  out.points[2] = p.Apply(offset + glm::vec2(h.x, h.y));
  out.points[3] = p.Apply(offset + glm::vec2(-h.x, h.y));
}

}  // namespace wildkin
