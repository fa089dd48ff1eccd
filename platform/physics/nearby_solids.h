#pragma once
// The solid colliders around one character controller's move, found by one
// neighbour query over an area and then searched again for each capsule
// placement inside that area, without walking the grid again. A move makes
// up to six resolve rounds per sub-step and a ground check after them, all
// within a few centimetres, while nothing else in the world moves.
//
// A search over the kept colliders picks the same contact as a fresh query
// over the placement's own reach would, or says it cannot: the kept list is
// a superset of the fresh one (the area holds the reach with room for
// rounding, and a collider closer than the radius lies inside the reach's
// bounds), and the list's order (the area's cell walk) may differ from the
// reach's walk, which only matters when two contacts are equally deep; then
// the search answers `Tie` and the caller queries afresh.

#include <glm/glm.hpp>

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/physics/bounds.h"
#include "platform/physics/collision_shape.h"
#include "platform/physics/physics_world.h"

namespace wildkin {

class Collider;

// glm::abs without its branch per component (the sign of a move's place is
// anyone's guess); the same values, -0 and NaN compare alike.
inline glm::vec3 Magnitude(const glm::vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

class NearbySolids {
 public:
  struct Candidate {
    Collider* collider;
    const CollisionShape* shape;  // the world's snapshot; stays put while the move resolves
    Bounds bounds;
  };
  enum class Found { None, One, Tie };
  // The deepest contact of a capsule core a-b of radius r.
  struct Deepest {
    const Candidate* candidate = nullptr;
    float segmentParam = 0.0f;  // along a-b
    float depth = 0.0f;
  };

  // Forgets the area: the next Covers is false.
  void Clear() {
    covered_ = false;
    candidates_.clear();
  }
  // Whether `reach` lies inside the gathered area, with room for the rounding
  // of the bounds' centre-and-extents form.
  bool Covers(const Bounds& reach) const;
  // Queries `area` and keeps the colliders other than `self` (when given)
  // that `keep(Collider&)` accepts, in the query's order; `hints` as
  // PhysicsWorld::ForEachNearOther takes them.
  template <class Keep>
  void Gather(PhysicsWorld& world, const Bounds& area, Keep&& keep, const Collider* self = nullptr,
              SpatialHash::CellHints* hints = nullptr);
  // Deepest contact (distance below r) among the kept colliders whose bounds
  // meet `reach`; `Tie` when two are equally deep, or a distance is not a
  // number, so that the order they were met in would decide.
  Found Search(const Bounds& reach, const glm::vec3& a, const glm::vec3& b, float r, Deepest& out) const {
    // Most moves meet no solid at all.
    return candidates_.empty() ? Found::None : SearchKept(reach, a, b, r, out);
  }

  size_t size() const { return candidates_.size(); }

 private:
  Found SearchKept(const Bounds& reach, const glm::vec3& a, const glm::vec3& b, float r, Deepest& out) const;

  Bounds area_;
  bool covered_ = false;
  std::vector<Candidate> candidates_;
};

template <class Keep>
void NearbySolids::Gather(PhysicsWorld& world, const Bounds& area, Keep&& keep, const Collider* self,
                          SpatialHash::CellHints* hints) {
  candidates_.clear();
  area_ = area;
  covered_ = true;
  world.ForEachNearOther(
      area, self,
      [&](Collider& other, const CollisionShape& shape) {
        if (keep(other)) candidates_.push_back({&other, &shape, ShapeBounds(shape)});
      },
      hints);
}

}  // namespace wildkin
