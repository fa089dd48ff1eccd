#include "platform/physics/nearby_solids.h"

#include <algorithm>
#include <cmath>

namespace wildkin {

bool NearbySolids::Covers(const Bounds& reach) const {
  if (!covered_) return false;
  // A collider whose bounds meet the reach must meet the area too, though
  // both tests round: a millimetre plus a few ulps of the coordinates leaves
  // room for that many times over.
  const glm::vec3 far = Magnitude(reach.center) + reach.extents;
  const float room = 1e-3f + 1e-5f * std::max({far.x, far.y, far.z});
  const glm::vec3 need = Magnitude(area_.center - reach.center) + reach.extents + room;
  return need.x <= area_.extents.x && need.y <= area_.extents.y && need.z <= area_.extents.z;
}

NearbySolids::Found NearbySolids::SearchKept(const Bounds& reach, const glm::vec3& a, const glm::vec3& b, float r,
                                             Deepest& out) const {
  bool tie = false;
  out = Deepest{};
  for (const Candidate& c : candidates_) {
    if (!c.bounds.Intersects(reach)) continue;
    float d = 0.0f;
    const float u = NearestOnSegment(*c.shape, a, b, d);
    if (d >= r) continue;
    const float depth = r - d;
    if (std::isnan(depth)) return Found::Tie;
    if (out.candidate && depth < out.depth) continue;
    if (out.candidate && depth == out.depth) {
      tie = true;
      continue;
    }
    out.candidate = &c;
    out.segmentParam = u;
    out.depth = depth;
    tie = false;
  }
  if (!out.candidate) return Found::None;
  return tie ? Found::Tie : Found::One;
}

}  // namespace wildkin
