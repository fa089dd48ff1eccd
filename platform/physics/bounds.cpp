/*
 * Holds a box as center and half size, but grows and clamps it through its min and max corners,
 * converting back after each change.
 */
#include "platform/physics/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wildkin {

void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
  center = (min + max) * 0.5f;
  extents = (max - min) * 0.5f;
}

bool Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min(), max()); }

float Bounds::SqrDistance(const glm::vec3& p) const {
  const glm::vec3 d = p - ClosestPoint(p);
  return glm::dot(d, d);
}

void Bounds::Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) { SetMinMax(glm::min(min(), o.min()), glm::max(max(), o.max())); }

bool Bounds::IntersectRay(const glm::vec3& origin, const glm::vec3& dir, float& distance) const {
  const glm::vec3 lo = min(), hi = max();
  float tNear = 0.0f;
  float tFar = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // Nearly parallel to this axis's faces: dividing would blow up, so the ray only has to start
    // between them.
    if (std::abs(dir[i]) < 1e-12f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - origin[i]) / dir[i];
    float t1 = (hi[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    // The ray must be within all three slabs at once. Along +x against x 1 to 3, starting at 0
    // gives 1; starting at 2 gives -1 to 1, and tNear stays 0. A miss leaves `distance` unwritten.
    if (tNear > tFar) return false;
  }
  distance = tNear;
  return true;
}

}  // namespace wildkin
