/*
 * Answers containment, overlap, nearest-point and ray questions for circles and polygons. The
 * public functions choose by shape kind and hand polygon work to a few helpers: the nearest point
 * on a segment, the even-odd test and the segment crossing test. Polygons are closed by wrapping
 * the last point to the first, and those with fewer than three points contain, overlap and stop
 * nothing. Touching counts as contact throughout, with small tolerances in the segment tests.
 */
#include "platform/physics/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wildkin {
namespace {

using Kind = Shape2D::Kind;

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the line and clamps to the segment's ends. A segment of zero length gives a,
// which avoids dividing by zero when points repeat.
glm::vec2 ClosestOnSegment(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

bool PointInPolygon(const std::vector<glm::vec2>& pts, const glm::vec2& p) {
  const size_t n = pts.size();
  if (n < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const glm::vec2& a = pts[i];
    const glm::vec2& b = pts[j];
    // On an edge counts as inside.
    if (glm::distance(ClosestOnSegment(a, b, p), p) <= 1e-6f) return true;
    // Counts edges crossed going from p towards +x. For p (0.5, 0.5) in the unit square, only the
    // edge at x = 1 lies ahead, so one flip leaves it inside. Comparing with > on both ends counts
    // a shared vertex once and skips level edges, so the division never meets a zero height.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Tells which side of the line through a and b the point c is on: 1 is left (counter-clockwise),
// -1 right, and 0 nearly in line.
int Orientation(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
  const float v = Cross(b - a, c - a);
  return v > 1e-9f ? 1 : (v < -1e-9f ? -1 : 0);
}

// Tests only the box around the segment, so the caller must already know that p is in line with a
// and b.
bool OnSegment(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f && p.y >= std::min(a.y, b.y) - 1e-6f &&
         p.y <= std::max(a.y, b.y) + 1e-6f;
}

bool SegmentsIntersect(const glm::vec2& p1, const glm::vec2& q1, const glm::vec2& p2, const glm::vec2& q2) {
  const int o1 = Orientation(p1, q1, p2), o2 = Orientation(p1, q1, q2);
  const int o3 = Orientation(p2, q2, p1), o4 = Orientation(p2, q2, q1);
  // Each segment's ends lie on different sides of the other. The checks below catch segments in
  // line: (0,0)-(2,0) and (1,0)-(3,0) give four zeros, and (1,0) lies on the first.
  if (o1 != o2 && o3 != o4) return true;
  return (o1 == 0 && OnSegment(p1, q1, p2)) || (o2 == 0 && OnSegment(p1, q1, q2)) ||
         (o3 == 0 && OnSegment(p2, q2, p1)) || (o4 == 0 && OnSegment(p2, q2, q1));
}

bool PolygonsOverlap(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
  if (a.size() < 3 || b.size() < 3) return false;
  // Works for concave outlines too: either an outline crosses the other or one
  // lies wholly inside the other.
  for (size_t i = 0; i < a.size(); ++i) {
    const glm::vec2& a0 = a[i];
    const glm::vec2& a1 = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j)
      if (SegmentsIntersect(a0, a1, b[j], b[(j + 1) % b.size()])) return true;
  }
  // With no crossing, an outline is wholly inside or wholly outside the other, so one vertex of
  // each settles it.
  return PointInPolygon(b, a[0]) || PointInPolygon(a, b[0]);
}

// Returns infinity and leaves closest untouched when there are no points. On a tie the earlier
// edge wins.
float OutlineDistance(const std::vector<glm::vec2>& pts, const glm::vec2& p, glm::vec2* closest) {
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < pts.size(); ++i) {
    const glm::vec2 q = ClosestOnSegment(pts[i], pts[(i + 1) % pts.size()], p);
    const float d = glm::distance(q, p);
    if (d < best) {
      best = d;
      if (closest) *closest = q;
    }
  }
  return best;
}

bool CirclePolygon(const glm::vec2& c, float r, const std::vector<glm::vec2>& pts) {
  if (pts.size() < 3) return false;
  return PointInPolygon(pts, c) || OutlineDistance(pts, c, nullptr) <= r;
}

}  // namespace

Bounds ShapeBounds2D(const Shape2D& s) {
  if (s.kind == Kind::Circle)
    return {glm::vec3(s.center, 0.0f), glm::vec3(2.0f * s.radius, 2.0f * s.radius, 0.0f)};
  if (s.kind == Kind::Polygon && !s.points.empty()) {
    glm::vec2 lo = s.points[0], hi = s.points[0];
    for (const glm::vec2& p : s.points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(glm::vec3(lo, 0.0f), glm::vec3(hi, 0.0f));
  }
  return {};
}

bool ShapeContains2D(const Shape2D& s, const glm::vec2& p) {
  switch (s.kind) {
    case Kind::Circle:
      return glm::distance(s.center, p) <= s.radius;
    case Kind::Polygon:
      return PointInPolygon(s.points, p);
    case Kind::None:
      break;
  }
  return false;
}

bool ShapesOverlap2D(const Shape2D& x, const Shape2D& y) {
  if (x.kind == Kind::None || y.kind == Kind::None) return false;
  if (x.kind == Kind::Circle && y.kind == Kind::Circle) return glm::distance(x.center, y.center) <= x.radius + y.radius;
  if (x.kind == Kind::Circle) return CirclePolygon(x.center, x.radius, y.points);
  if (y.kind == Kind::Circle) return CirclePolygon(y.center, y.radius, x.points);
  return PolygonsOverlap(x.points, y.points);
}

glm::vec2 ClosestOnOutline2D(const Shape2D& s, const glm::vec2& p) {
  if (s.kind == Kind::Circle) {
    const glm::vec2 d = p - s.center;
    const float len = glm::length(d);
    // From the exact center every direction is equally near, so (0, 1) is picked: radius 2 around
    // the origin gives (0, 2).
    return s.center + (len > 1e-9f ? d / len : glm::vec2(0, 1)) * s.radius;
  }
  // A shape without a usable outline gives back p itself.
  glm::vec2 q = p;
  if (s.kind == Kind::Polygon && s.points.size() >= 2) OutlineDistance(s.points, p, &q);
  return q;
}

bool RaycastShape2D(const Shape2D& s, const glm::vec2& o, const glm::vec2& d, float maxDistance, float& distance,
                    glm::vec2& normal) {
  if (ShapeContains2D(s, o)) {
    distance = 0.0f;
    normal = -d;
    return true;
  }
  float best = std::numeric_limits<float>::infinity();
  if (s.kind == Kind::Circle) {
    const glm::vec2 oc = o - s.center;
    const float b = glm::dot(oc, d);
    // With d of unit length, the hits are at -b ± sqrt(h). From (-5, 0) along (1, 0) at a unit
    // circle on the origin, b is -5, h is 1 and the near hit is at 4.
    const float h = b * b - (glm::dot(oc, oc) - s.radius * s.radius);
    if (h < 0.0f) return false;
    const float t = -b - std::sqrt(h);
    // The origin is outside by now, so both roots share a sign and a negative one means the circle
    // lies behind.
    if (t < 0.0f) return false;
    best = t;
    normal = glm::normalize(o + d * t - s.center);
  } else if (s.kind == Kind::Polygon && s.points.size() >= 3) {
    for (size_t i = 0; i < s.points.size(); ++i) {
      const glm::vec2& a = s.points[i];
      const glm::vec2 e = s.points[(i + 1) % s.points.size()] - a;
      const float denom = Cross(d, e);
      if (std::abs(denom) < 1e-12f) continue;
      // Solves o + d * t = a + e * u. From (-2, 0) along (1, 0), an edge from (0, -1) to (0, 1)
      // gives denom 2, t 2 and u 0.5: a hit halfway up the edge.
      const float t = Cross(a - o, e) / denom;
      const float u = Cross(a - o, d) / denom;
      if (t < 0.0f || u < 0.0f || u > 1.0f || t >= best) continue;
      best = t;
      glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x));
      // Turned against the ray, so the normal doesn't depend on which way round the points run.
      normal = glm::dot(n, d) > 0.0f ? -n : n;
    }
  } else {
    return false;
  }
  // The normal may already have been written when this fails, so callers may use it only when the
  // result is true.
  if (!std::isfinite(best) || !(best <= maxDistance)) return false;
  distance = best;
  return true;
}

}  // namespace wildkin
