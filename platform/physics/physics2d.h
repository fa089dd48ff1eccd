#pragma once
// The game's face of flat-screen physics: gravity, point, circle and ray
// queries over the enabled 2D colliders, and pair ignoring. Layer masks hold
// one bit per GameObject::layer().

#include <glm/glm.hpp>

#include <limits>
#include <vector>

#include "platform/physics/collision2d.h"

namespace wildkin {

class Collider2D;

struct Physics2D {
  static constexpr int AllLayers = ~0;

  static inline glm::vec2 gravity{0.0f, -9.81f};
  static inline bool queriesHitTriggers = true;

  // The topmost collider (lowest z; on a tie the latest to join) containing
  // the point, or null.
  static Collider2D* OverlapPoint(const glm::vec2& point, int layerMask = ~0);
  // Every collider containing the point, topmost first.
  static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point, int layerMask = ~0);
  static int OverlapPointNonAlloc(const glm::vec2& point, std::vector<Collider2D*>& results, int layerMask = ~0);
  // Colliders touching the circle, in the order they joined.
  static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& center, float radius, int layerMask = ~0);
  static Collider2D* OverlapCircle(const glm::vec2& center, float radius, int layerMask = ~0);
  // Nearest hit (a collider holding the origin is hit at distance 0); test the
  // result with `if (hit)`.
  static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                              float distance = std::numeric_limits<float>::infinity(), int layerMask = ~0);

  static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
  static void SyncTransforms();
};

}  // namespace wildkin
