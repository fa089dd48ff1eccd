/*
 * Static calls are checked here and passed on to the running engine's PhysicsWorld2D, which does
 * the geometry. Queries read queriesHitTriggers at the moment of the call. With no engine running
 * they come back empty, null or as a default hit instead of reaching for a world. The
 * single-result overlaps take the front of the matching list query, so its order decides the
 * winner.
 */
#include "platform/physics/physics2d.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world_2d.h"

namespace wildkin {

int Physics2D::OverlapPointNonAlloc(const glm::vec2& point, std::vector<Collider2D*>& results, int layerMask) {
  results.clear();
  if (Engine::HasCurrent()) PhysicsWorld2D::Get().OverlapPoint(point, layerMask, queriesHitTriggers, results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point, int layerMask) {
  // The pointer asks every frame; keep one buffer.
  static thread_local std::vector<Collider2D*> found;
  OverlapPointNonAlloc(point, found, layerMask);
  // The buffer is per thread and refilled by the next call, so only the pointer leaves, never a
  // reference into it.
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point, int layerMask) {
  std::vector<Collider2D*> out;
  OverlapPointNonAlloc(point, out, layerMask);
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& center, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  // Written as a negated >= so a NaN radius is refused along with negative ones; zero passes.
  if (!Engine::HasCurrent() || !(radius >= 0.0f)) return out;
  Shape2D circle;
  circle.kind = Shape2D::Kind::Circle;
  circle.center = center;
  circle.radius = radius;
  PhysicsWorld2D::Get().OverlapShape(circle, layerMask, queriesHitTriggers, out);
  return out;
}

Collider2D* Physics2D::OverlapCircle(const glm::vec2& center, float radius, int layerMask) {
  const std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
  // The list is in joining order, so this is the earliest joined, not the nearest.
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance, int layerMask) {
  RaycastHit2D hit;
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !std::isfinite(len) || !Engine::HasCurrent()) return hit;
  // Dividing by the length keeps distance in world units: direction (3, 4) has length 5 and
  // becomes (0.6, 0.8).
  PhysicsWorld2D::Get().Raycast(origin, direction / len, distance, layerMask, queriesHitTriggers, hit);
  return hit;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b) {
    Log::Warning("physics2d: IgnoreCollision needs two colliders");
    return;
  }
  if (Engine::HasCurrent()) PhysicsWorld2D::Get().IgnoreCollision(*a, *b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
  const PhysicsWorld2D* world = PhysicsWorld2D::Find();
  // A null collider or absent world reads as not ignored.
  return a && b && world && world->IsIgnored(*a, *b);
}

void Physics2D::SyncTransforms() {
  if (Engine::HasCurrent()) PhysicsWorld2D::Get().SyncTransforms();
}

}  // namespace wildkin
