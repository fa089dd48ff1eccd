#pragma once
// The world-space shape of a 3D collider as the queries and pair tests see it:
// a point, segment or box core grown by a radius, or a terrain height field.
// Colliders build one from their transform; the free functions below are the
// geometry every physics query shares.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/bounds.h"

namespace wildkin {

class Terrain;

struct CollisionShape {
  enum class Kind : uint8_t { None, Sphere, Capsule, Box, Terrain };
  Kind kind = Kind::None;
  glm::vec3 a{0.0f};  // sphere and box centre; capsule end
  glm::vec3 b{0.0f};  // capsule other end
  float radius = 0.0f;
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box
  glm::vec3 halfExtents{0.0f};                 // box, along its own axes
  const Terrain* terrain = nullptr;            // null: a terrain object without height data

  static CollisionShape Sphere(const glm::vec3& c, float r);
  static CollisionShape Capsule(const glm::vec3& a, const glm::vec3& b, float r);
  static CollisionShape Box(const glm::vec3& c, const glm::quat& rot, const glm::vec3& half);
};

// Nearest point of a shape's surface to `p`, with the outward normal there and
// the signed distance (negative inside). Terrain distances are measured to the
// tangent plane under `p`; off the terrain the distance is +infinity.
struct SurfacePoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;
};

Bounds ShapeBounds(const CollisionShape& s);
SurfacePoint NearestSurface(const CollisionShape& s, const glm::vec3& p);
// `p` itself when inside, else the nearest surface point.
glm::vec3 ShapeClosestPoint(const CollisionShape& s, const glm::vec3& p);
// Whether two shapes touch or are closer than `tolerance`.
bool ShapesOverlap(const CollisionShape& x, const CollisionShape& y, float tolerance = 0.0f);
// First entry of the ray (unit direction) into the shape within maxDistance;
// a ray that starts inside does not hit (as with one-sided terrain from below).
bool RaycastShape(const CollisionShape& s, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  float& distance, glm::vec3& normal);
// Point of segment a-b nearest to the shape (deepest inside it), returned as
// the segment parameter 0..1; with the signed distance from there.
float NearestOnSegment(const CollisionShape& s, const glm::vec3& a, const glm::vec3& b, float& distance);

// Closest points of two segments, as parameters along each.
void ClosestSegmentParams(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                          float& s, float& t);
float SegmentParam(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);

}  // namespace wildkin
