#pragma once
// The world-space outline of a 2D collider in the x/y plane (a circle, or a
// polygon that may be concave) and the geometry the 2D queries share.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/physics/bounds.h"

namespace wildkin {

struct Shape2D {
  enum class Kind : uint8_t { None, Circle, Polygon };
  Kind kind = Kind::None;
  glm::vec2 center{0.0f};  // circle
  float radius = 0.0f;     // circle
  std::vector<glm::vec2> points;  // polygon, in order around it
};

// Bounds in the plane (z is 0: the broadphase sorts 2D shapes by x and y only).
Bounds ShapeBounds2D(const Shape2D& s);
// Boundary points count as inside; polygons use the even-odd rule.
bool ShapeContains2D(const Shape2D& s, const glm::vec2& p);
bool ShapesOverlap2D(const Shape2D& x, const Shape2D& y);
// A ray (unit direction) that starts inside hits at distance 0, facing back.
bool RaycastShape2D(const Shape2D& s, const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                    float& distance, glm::vec2& normal);
// Nearest point of the outline to p.
glm::vec2 ClosestOnOutline2D(const Shape2D& s, const glm::vec2& p);

}  // namespace wildkin
