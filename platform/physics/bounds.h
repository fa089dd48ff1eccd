#pragma once
// An axis-aligned box in world space: what colliders report as `bounds` and
// what the broadphase sorts into cells.

#include <glm/glm.hpp>

#include <cmath>

namespace wildkin {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, max - min}; }

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max);

  // Boundaries count as inside, so touching boxes intersect.
  bool Contains(const glm::vec3& point) const;
  // Here, so the broadphase's filters inline it; without a branch per axis
  // and sign, because the boxes a query meets lie on either side of it at
  // random, which no branch predictor follows, and most are rejected.
  bool Intersects(const Bounds& o) const {
    const glm::vec3 c = center - o.center;
    const glm::vec3 d(std::fabs(c.x), std::fabs(c.y), std::fabs(c.z));
    const glm::vec3 e = extents + o.extents;
    return (d.x <= e.x) & (d.y <= e.y) & (d.z <= e.z);
  }
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  float SqrDistance(const glm::vec3& point) const;
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  // Grows every side by amount / 2, as the size grows by `amount`.
  void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }
  // Entry distance of a ray along the unit `direction` (0 when it starts inside).
  bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance) const;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace wildkin
