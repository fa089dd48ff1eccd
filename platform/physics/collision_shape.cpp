/*
 * Answers bounds, nearest-point, overlap and ray queries on world-space shapes, keeping no state
 * between calls. Surface distances are signed: negative inside, with the normal pointing outward.
 * Round shapes are reduced to a core point or segment, so most overlap tests compare a core's
 * distance with the radius plus a tolerance; two boxes are compared along separating axes instead.
 * Rays have their own solvers, which for spheres, capsules and boxes report only an entry from
 * outside.
 */
#include "platform/physics/collision_shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/physics/terrain.h"

namespace wildkin {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
using Kind = CollisionShape::Kind;

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float len2 = glm::dot(v, v);
  // The limit applies to the squared length, so vectors up to about 1e-9 long take the fallback
  // instead of a division by almost zero.
  return len2 > 1e-18f ? v / std::sqrt(len2) : fallback;
}

SurfacePoint AroundPoint(const glm::vec3& core, float radius, const glm::vec3& p) {
  const glm::vec3 d = p - core;
  const float len = glm::length(d);
  // At the core itself no direction is better than another; up is chosen, and the distance comes
  // out as minus the radius.
  const glm::vec3 n = len > 1e-9f ? d / len : glm::vec3(0, 1, 0);
  return {core + n * radius, n, len - radius};
}

// Works in the box's own frame, where clamping the point to the half extents gives the nearest
// point of the box. With half extents of 1, local (4, 5, 0) clamps to (1, 1, 0), the difference is
// (3, 4, 0) and the distance 5.
SurfacePoint BoxSurface(const CollisionShape& s, const glm::vec3& p) {
  const glm::quat inv = glm::inverse(s.rotation);
  const glm::vec3 lp = inv * (p - s.a);
  const glm::vec3& h = s.halfExtents;
  const glm::vec3 q = glm::clamp(lp, -h, h);
  // Exact comparison is enough, since clamp returns components within range unchanged; it also
  // keeps len above zero for the division.
  if (q != lp) {
    const glm::vec3 d = lp - q;
    const float len = glm::length(d);
    return {s.a + s.rotation * q, s.rotation * (d / len), len};
  }
  // Inside: leave through the nearest face.
  int axis = 0;
  float best = kInf;
  // With half extents (1, 2, 3) and local (0.9, 0, 0) the depths are 0.1, 2 and 3, so the point
  // leaves through the x face at distance -0.1. On a tie the earlier axis stays.
  for (int i = 0; i < 3; ++i) {
    const float depth = h[i] - std::abs(lp[i]);
    if (depth < best) {
      best = depth;
      axis = i;
    }
  }
  glm::vec3 n(0.0f);
  // Zero counts as positive, so the centre of the box still gets a unit normal.
  n[axis] = lp[axis] >= 0.0f ? 1.0f : -1.0f;
  glm::vec3 onFace = lp;
  onFace[axis] = n[axis] * h[axis];
  return {s.a + s.rotation * onFace, s.rotation * n, -best};
}

// Treats the ground under p as a plane through the sampled height. A point 2 above a slope whose
// normal has y 0.8 is 2 * 0.8 = 1.6 from that plane. Where there is no surface the distance is
// infinite, so nothing touches it.
SurfacePoint TerrainSurface(const CollisionShape& s, const glm::vec3& p) {
  float h = 0.0f;
  glm::vec3 n(0, 1, 0);
  if (!s.terrain || !s.terrain->SurfaceAt(p.x, p.z, h, &n)) return {p, n, kInf};
  const float d = (p.y - h) * n.y;
  return {p - n * d, n, d};
}

// Signed distance of a box to the point at t along segment a-b.
float BoxDistanceAlong(const CollisionShape& box, const glm::vec3& a, const glm::vec3& b, float t) {
  return BoxSurface(box, glm::mix(a, b, t)).distance;
}

// Signed distance of the shape to a point, terrain included.
float Distance(const CollisionShape& s, const glm::vec3& p) { return NearestSurface(s, p).distance; }

// Golden-section search of a convex function over [0, 1].
template <class F>
float MinimizeOnUnit(F&& f, float& value) {
  // The inverse golden ratio: after each cut one of the two inner points falls where the next pass
  // needs it, so a pass costs only one new call of f.
  constexpr float kPhi = 0.6180339887f;
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  // Each pass keeps 0.618 of the interval, so 28 passes narrow it to about 1.4e-6 of the segment.
  for (int i = 0; i < 28; ++i) {
    // Dropping the part beyond the larger value is valid only because f is convex; with several
    // dips the lowest could be thrown away.
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kPhi * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kPhi * (hi - lo);
      f2 = f(x2);
    }
  }
  // The ends are candidates too: the minimum of a clamped search may sit there.
  float best = f1 <= f2 ? x1 : x2;
  value = std::min(f1, f2);
  for (float end : {0.0f, 1.0f}) {
    const float fe = f(end);
    if (fe < value) {
      value = fe;
      best = end;
    }
  }
  return best;
}

std::array<glm::vec3, 8> BoxCorners(const CollisionShape& s) {
  std::array<glm::vec3, 8> out{};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the signs of x, y and z: i = 5 gives (+, -, +).
    const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    out[static_cast<size_t>(i)] = s.a + s.rotation * (sign * s.halfExtents);
  }
  return out;
}

// Separating-axis test: two boxes are apart when their projections leave a gap on one of 15 axes,
// three from each box and nine from crossing their edges. R[i][j] holds the dot product of axis i
// of x and axis j of y, so everything is measured in the frame of x.
bool BoxesOverlap(const CollisionShape& x, const CollisionShape& y, float tol) {
  const glm::mat3 A = glm::mat3_cast(x.rotation);
  const glm::mat3 B = glm::mat3_cast(y.rotation);
  const glm::vec3& ea = x.halfExtents;
  const glm::vec3& eb = y.halfExtents;
  glm::mat3 R, absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = glm::dot(A[i], B[j]);
      absR[i][j] = std::abs(R[i][j]) + 1e-6f;  // parallel edges give a zero cross product
    }
  const glm::vec3 d = y.a - x.a;
  const glm::vec3 t(glm::dot(d, A[0]), glm::dot(d, A[1]), glm::dot(d, A[2]));
  // Face axes of x. Two aligned boxes with half extents of 1 and centres 2.5 apart give 2.5
  // against 1 + 1, a gap unless tol covers the remaining 0.5.
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb + tol) return false;
  }
  // Face axes of y: the centre offset, held in the frame of x, is projected onto them through R.
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::abs(tj) > ra + eb[j] + tol) return false;
  }
  // Edge against edge, for boxes that overlap on all six face axes and still do not meet. The
  // cross product is perpendicular to both of its edges, so only the other two extents of each box
  // enter.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(tl) > ra + rb + tol) return false;
    }
  }
  return true;
}

// Probes the ground at a few points: the centre of a sphere, the ends and middle of a capsule, the
// centre and corners of a box. A box has no radius, so its points are held against tol alone.
bool OverlapsTerrain(const CollisionShape& s, const CollisionShape& terrain, float tol) {
  switch (s.kind) {
    case Kind::Sphere:
      return Distance(terrain, s.a) <= s.radius + tol;
    case Kind::Capsule:
      return std::min({Distance(terrain, s.a), Distance(terrain, s.b), Distance(terrain, (s.a + s.b) * 0.5f)}) <=
             s.radius + tol;
    case Kind::Box: {
      if (Distance(terrain, s.a) <= tol) return true;
      for (const glm::vec3& c : BoxCorners(s))
        if (Distance(terrain, c) <= tol) return true;
      return false;
    }
    default:
      return false;
  }
}

// Whether a capsule meets a box: whether the least distance NearestOnSegment
// finds along the capsule's segment is within its radius plus `tol`. Two
// answers come first that the search cannot contradict. Its minimum is never
// above its value at either end, which it always takes, so an end within
// reach is a meeting. And when both ends lie beyond one face of the box by
// more than the reach, so does the whole segment; the margin holds every
// rounding of the search's distances (float errors of a few units in the
// last place of the coordinates involved) many times over.
bool CapsuleMeetsBox(const CollisionShape& cap, const CollisionShape& box, float tol) {
  const float reach = cap.radius + tol;
  const glm::quat inv = glm::inverse(box.rotation);
  const glm::vec3 la = inv * (cap.a - box.a);
  const glm::vec3 lb = inv * (cap.b - box.a);
  const glm::vec3 world = glm::max(glm::abs(cap.a), glm::max(glm::abs(cap.b), glm::abs(box.a)));
  const float scale = std::max({world.x, world.y, world.z}) + std::max(glm::length(la), glm::length(lb));
  // Rounding error grows with the coordinates, and so does the margin: at a scale of 1000 it is
  // about 0.1.
  const float margin = 1e-4f * scale + 1e-6f;
  for (int i = 0; i < 3; ++i) {
    const float beyond = box.halfExtents[i] + reach + margin;
    // Both ends must lie beyond the same face; a segment with its ends beyond opposite faces may
    // pass right through the box.
    if ((la[i] > beyond && lb[i] > beyond) || (la[i] < -beyond && lb[i] < -beyond)) return false;
  }
  if (BoxDistanceAlong(box, cap.a, cap.b, 0.0f) <= reach || BoxDistanceAlong(box, cap.a, cap.b, 1.0f) <= reach)
    return true;
  float d = 0.0f;
  NearestOnSegment(box, cap.a, cap.b, d);
  return d <= reach;
}

// Solves t*t + 2*b*t + cc = 0 for the nearer root, which needs d to be of unit length. From 5
// units away, aimed at the centre of a sphere of radius 1: b = -5, cc = 24, h = 1 and t = 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t) {
  const glm::vec3 oc = o - c;
  const float b = glm::dot(oc, d);
  const float cc = glm::dot(oc, oc) - r * r;
  if (cc < 0.0f) return false;  // starts inside
  const float h = b * b - cc;
  if (h < 0.0f) return false;
  t = -b - std::sqrt(h);
  // A negative root means the sphere lies behind the origin.
  return t >= 0.0f;
}

// Entry into the side of the capsule's cylinder between its ends.
bool RayCylinderBody(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r,
                     float& t) {
  const glm::vec3 ba = b - a, oa = o - a;
  const float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
  const float rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
  // The equation is multiplied through by the squared axis length, which spares normalising the
  // axis. A shrinks to zero as the ray turns parallel to it, hence a limit relative to that
  // length.
  const float A = baba - bard * bard;
  if (A < 1e-9f * std::max(baba, 1e-9f)) return false;  // along the axis: only the caps can be hit
  const float B = baba * rdoa - baoa * bard;
  const float C = baba * oaoa - baoa * baoa - r * r * baba;
  const float h = B * B - A * C;
  if (h < 0.0f) return false;
  t = (-B - std::sqrt(h)) / A;
  // Position along the axis times its length, so the ends are at 0 and baba; hits beyond them
  // belong to the caps.
  const float y = baoa + t * bard;
  return t >= 0.0f && y > 0.0f && y < baba;
}

// Cuts the ray against three pairs of parallel faces: it is inside the box between the last entry
// and the first exit. From local (-3, 0, 0) along +x with half extents of 1 it enters at 2 and
// leaves at 4, and the normal is -x.
bool RayBox(const CollisionShape& s, const glm::vec3& o, const glm::vec3& d, float& t, glm::vec3& normal) {
  const glm::quat inv = glm::inverse(s.rotation);
  const glm::vec3 lo = inv * (o - s.a);
  const glm::vec3 ld = inv * d;
  const glm::vec3& h = s.halfExtents;
  float tNear = -kInf, tFar = kInf;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it either runs between them
    // throughout or misses the box.
    if (std::abs(ld[i]) < 1e-12f) {
      if (lo[i] < -h[i] || lo[i] > h[i]) return false;
      continue;
    }
    float t0 = (-h[i] - lo[i]) / ld[i];
    float t1 = (h[i] - lo[i]) / ld[i];
    if (t0 > t1) std::swap(t0, t1);
    // The axis entered last is the face that is hit, so it is kept for the normal.
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0.0f) return false;  // starts inside, or behind
  glm::vec3 n(0.0f);
  // The normal points against the ray along the axis that was hit.
  n[axis] = ld[axis] > 0.0f ? -1.0f : 1.0f;
  t = tNear;
  normal = s.rotation * n;
  return true;
}

}  // namespace

CollisionShape CollisionShape::Sphere(const glm::vec3& c, float r) {
  CollisionShape s;
  s.kind = Kind::Sphere;
  s.a = c;
  s.radius = r;
  return s;
}

CollisionShape CollisionShape::Capsule(const glm::vec3& a, const glm::vec3& b, float r) {
  CollisionShape s;
  s.kind = Kind::Capsule;
  s.a = a;
  s.b = b;
  s.radius = r;
  return s;
}

CollisionShape CollisionShape::Box(const glm::vec3& c, const glm::quat& rot, const glm::vec3& half) {
  CollisionShape s;
  s.kind = Kind::Box;
  s.a = c;
  s.rotation = rot;
  s.halfExtents = half;
  return s;
}

float SegmentParam(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamped to the segment: on one from 0 to 4, a point at 1 gives 0.25 and a point at 6 gives 1.
  // A segment of no length answers 0, its start.
  return len2 > 1e-18f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

// Finds s on p1-q1 and t on p2-q2 where the two segments come closest. For (0,0)-(4,0) and
// (1,1)-(1,3), s is 0.25 and t comes out as -0.5; t is clamped to 0 and s worked out again for
// that end, here still 0.25.
void ClosestSegmentParams(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                          float& s, float& t) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  constexpr float kEps = 1e-12f;
  // These are squared lengths, so a segment up to 1e-6 long is treated as a point; the branches
  // here keep a and e from being divided by when near zero.
  if (a <= kEps && e <= kEps) {
    s = t = 0.0f;
    return;
  }
  if (a <= kEps) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= kEps) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  // Parallel segments have no single closest pair, so s starts at 0 and t follows from it.
  s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  // Once t is clamped the earlier s no longer matches it, so s is solved again for the chosen end.
  if (t < 0.0f) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1.0f) {
    t = 1.0f;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

Bounds ShapeBounds(const CollisionShape& s) {
  switch (s.kind) {
    case Kind::Sphere:
      // This constructor takes the full size, hence twice the radius; the box case below sets half
      // sizes in extents.
      return {s.a, glm::vec3(2.0f * s.radius)};
    case Kind::Capsule:
      return Bounds::FromMinMax(glm::min(s.a, s.b) - glm::vec3(s.radius), glm::max(s.a, s.b) + glm::vec3(s.radius));
    case Kind::Box: {
      const glm::mat3 m = glm::mat3_cast(s.rotation);
      glm::vec3 e(0.0f);
      // Each turned box axis adds its absolute reach. Half extents of 1 turned 45 degrees about z
      // give 0.707 + 0.707, about 1.414, in x and y.
      for (int col = 0; col < 3; ++col) e += glm::abs(m[col]) * s.halfExtents[col];
      Bounds b;
      b.center = s.a;
      b.extents = e;
      return b;
    }
    case Kind::Terrain:
      return s.terrain ? s.terrain->worldBounds() : Bounds{};
    case Kind::None:
      break;
  }
  return {s.a, glm::vec3(0.0f)};
}

SurfacePoint NearestSurface(const CollisionShape& s, const glm::vec3& p) {
  switch (s.kind) {
    case Kind::Sphere:
      return AroundPoint(s.a, s.radius, p);
    case Kind::Capsule:
      return AroundPoint(glm::mix(s.a, s.b, SegmentParam(s.a, s.b, p)), s.radius, p);
    case Kind::Box:
      return BoxSurface(s, p);
    case Kind::Terrain:
      return TerrainSurface(s, p);
    case Kind::None:
      break;
  }
  // An infinite distance keeps an empty shape from passing a test against any finite reach.
  return {p, glm::vec3(0, 1, 0), kInf};
}

glm::vec3 ShapeClosestPoint(const CollisionShape& s, const glm::vec3& p) {
  const SurfacePoint sp = NearestSurface(s, p);
  return sp.distance <= 0.0f ? p : sp.point;
}

// Returns the place on a-b, from 0 to 1, that comes nearest to the shape. The distance is measured
// from the bare segment, so a caller testing a capsule must still compare it with that capsule's
// radius.
float NearestOnSegment(const CollisionShape& s, const glm::vec3& a, const glm::vec3& b, float& distance) {
  switch (s.kind) {
    case Kind::Sphere: {
      const float t = SegmentParam(a, b, s.a);
      distance = glm::distance(glm::mix(a, b, t), s.a) - s.radius;
      return t;
    }
    case Kind::Capsule: {
      float u = 0.0f, v = 0.0f;
      ClosestSegmentParams(a, b, s.a, s.b, u, v);
      distance = glm::distance(glm::mix(a, b, u), glm::mix(s.a, s.b, v)) - s.radius;
      return u;
    }
    case Kind::Box:
      // The signed distance to a box is convex along a line, which is what the search relies on.
      return MinimizeOnUnit([&](float t) { return BoxDistanceAlong(s, a, b, t); }, distance);
    case Kind::Terrain: {
      // Not convex: the ends and the middle stand in for the whole segment.
      float best = 0.0f;
      distance = kInf;
      for (float t : {0.0f, 0.5f, 1.0f}) {
        const float d = Distance(s, glm::mix(a, b, t));
        if (d < distance) {
          distance = d;
          best = t;
        }
      }
      return best;
    }
    case Kind::None:
      break;
  }
  distance = kInf;
  return 0.0f;
}

bool ShapesOverlap(const CollisionShape& first, const CollisionShape& second, float tol) {
  const CollisionShape* x = &first;
  const CollisionShape* y = &second;
  // Sorting by kind means each pair is handled in one order only, whichever way round the caller
  // passes it.
  if (x->kind > y->kind) std::swap(x, y);  // Sphere < Capsule < Box < Terrain
  if (x->kind == Kind::None) return false;
  // Two terrains never count as overlapping.
  if (y->kind == Kind::Terrain) return x->kind != Kind::Terrain && OverlapsTerrain(*x, *y, tol);
  switch (x->kind) {
    case Kind::Sphere:
      return Distance(*y, x->a) <= x->radius + tol;
    case Kind::Capsule: {
      if (y->kind == Kind::Box) return CapsuleMeetsBox(*x, *y, tol);
      float d = 0.0f;
      NearestOnSegment(*y, x->a, x->b, d);
      return d <= x->radius + tol;
    }
    case Kind::Box:
      return BoxesOverlap(*x, *y, tol);
    default:
      return false;
  }
}

// Expects d to be of unit length, so that t is a distance in world units. distance is written only
// on a hit, but normal may already have changed when a hit beyond maxDistance is turned down.
bool RaycastShape(const CollisionShape& s, const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
                  glm::vec3& normal) {
  float t = kInf;
  switch (s.kind) {
    case Kind::Sphere:
      if (!RaySphere(o, d, s.a, s.radius, t)) return false;
      normal = SafeNormalize(o + d * t - s.a, -d);
      break;
    case Kind::Capsule: {
      // An origin in the cylinder part may lie outside both cap spheres, and the tests below would
      // then report a cap surface buried within the capsule.
      if (Distance(s, o) < 0.0f) return false;
      float tc = kInf;
      if (RayCylinderBody(o, d, s.a, s.b, s.radius, tc)) t = tc;
      // The caps are tested as whole spheres. From outside, the ray reaches the capsule's skin
      // before any buried part of them, so the smallest t is the true entry.
      if (RaySphere(o, d, s.a, s.radius, tc)) t = std::min(t, tc);
      if (RaySphere(o, d, s.b, s.radius, tc)) t = std::min(t, tc);
      if (t == kInf) return false;
      normal = NearestSurface(s, o + d * t).normal;
      break;
    }
    case Kind::Box:
      if (!RayBox(s, o, d, t, normal)) return false;
      break;
    case Kind::Terrain:
      if (!s.terrain || !s.terrain->RaycastSurface(o, d, maxDistance, t, normal)) return false;
      break;
    case Kind::None:
      return false;
  }
  // A hit at maxDistance itself still counts.
  if (t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace wildkin
