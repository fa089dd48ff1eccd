/*
 * Turns the static physics calls into requests on the current PhysicsWorld, which does the
 * geometry. Nothing is kept here between calls: the one setting read is the trigger flag, looked
 * up anew for each query that leaves the choice to it. The Raycast overloads narrow down to a
 * single one that normalises the direction and asks the world, and Linecast goes the same way; the
 * list-returning queries wrap the ones that fill a caller's vector. Input that cannot be asked
 * about, or a missing engine, gives a query an empty or false answer rather than an error.
 */
#include "platform/physics/physics.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace wildkin {
namespace {

// Settles the three-way choice into the plain bool the world takes. UseGlobal reads the flag at
// the time of the call, so changing it affects the next query; Collide gives true and Ignore
// false, whatever the flag says.
bool HitTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::UseGlobal ? Physics::queriesHitTriggers : q == QueryTriggerInteraction::Collide;
}

// The world, and the unit direction; null when there is nothing to ask.
PhysicsWorld* Prepare(const glm::vec3& direction, glm::vec3& unit) {
  // The length test is written as a negated comparison so that NaN fails it along with zero. An
  // infinite length is refused too, since dividing by it would not give a unit vector; finite
  // components can reach it, as 1e20 squared already overflows a float. `unit` is written only on
  // success.
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !std::isfinite(len) || !Engine::HasCurrent()) return nullptr;
  unit = direction / len;
  return &PhysicsWorld::Get();
}

}  // namespace

// The overload the other Raycasts end in. Because the direction is normalised first, maxDistance
// is in world units and not in multiples of the direction's length.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  glm::vec3 dir;
  PhysicsWorld* world = Prepare(direction, dir);
  // The order matters: `dir` has no value when Prepare returns null, and the short circuit keeps
  // it from being read. `hit` is then left as the caller passed it.
  return world && world->Raycast(origin, dir, maxDistance, layerMask, HitTriggers(q), hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
  return Raycast(origin, direction, hit, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  RaycastHit hit;
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}

// The unnormalised difference serves as direction and its length as the limit: from (0,0,0) to
// (3,0,4) the ray runs along (0.6,0,0.8) for at most 5. Equal end points give a zero direction,
// which Prepare refuses, so the answer is false.
bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
  return Raycast(start, end - start, hit, glm::distance(start, end), layerMask, q);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask,
                             QueryTriggerInteraction q) {
  // Cleared before Prepare can refuse, so a zero direction yields 0 and an empty vector, not the
  // hits of an earlier call.
  results.clear();
  glm::vec3 dir;
  if (PhysicsWorld* world = Prepare(ray.direction, dir))
    world->RaycastAll(ray.origin, dir, maxDistance, layerMask, HitTriggers(q), results);
  return static_cast<int>(results.size());
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  RaycastNonAlloc(ray, out, maxDistance, layerMask, q);
  return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
  return RaycastAll(Ray{origin, direction}, maxDistance, layerMask, q);
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask, QueryTriggerInteraction q) {
  results.clear();
  // Refuses negative and NaN radii alike; a radius of zero passes and asks about a single point.
  if (!Engine::HasCurrent() || !(radius >= 0.0f)) return 0;
  PhysicsWorld::Get().Overlap(CollisionShape::Sphere(center, radius), layerMask, HitTriggers(q), results);
  return static_cast<int>(results.size());
}

namespace {

// A template because the two public overloads differ only in the list's element type, tag names or
// resolved lists; `tags` goes on to the world unchanged.
template <class Tags>
int OverlapSphereTaggedImpl(const glm::vec3& center, float radius, Tags tags, std::vector<Collider*>& results,
                            int layerMask, bool hitTriggers) {
  results.clear();
  if (!Engine::HasCurrent() || !(radius >= 0.0f)) return 0;
  PhysicsWorld::Get().OverlapTagged(CollisionShape::Sphere(center, radius), tags, layerMask, hitTriggers, results);
  return static_cast<int>(results.size());
}

}  // namespace

int Physics::OverlapSphereTagged(const glm::vec3& center, float radius, std::initializer_list<std::string_view> tags,
                                 std::vector<Collider*>& results, int layerMask, QueryTriggerInteraction q) {
  return OverlapSphereTaggedImpl(center, radius, tags, results, layerMask, HitTriggers(q));
}

int Physics::OverlapSphereTagged(const glm::vec3& center, float radius, std::initializer_list<const TaggedList*> tags,
                                 std::vector<Collider*>& results, int layerMask, QueryTriggerInteraction q) {
  return OverlapSphereTaggedImpl(center, radius, tags, results, layerMask, HitTriggers(q));
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  OverlapSphereNonAlloc(center, radius, out, layerMask, q);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  if (!Engine::HasCurrent()) return out;
  // The shape needs a unit rotation and non-negative half sizes, so both are put right here: half
  // extents of (-1,2,3) act as (1,2,3).
  PhysicsWorld::Get().Overlap(CollisionShape::Box(center, glm::normalize(orientation), glm::abs(halfExtents)),
                              layerMask, HitTriggers(q), out);
  return out;
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, int layerMask, QueryTriggerInteraction q) {
  if (!Engine::HasCurrent() || !(radius >= 0.0f)) return false;
  return PhysicsWorld::Get().CheckOverlap(CollisionShape::Sphere(center, radius), layerMask, HitTriggers(q));
}

// A null collider is logged and changes nothing; with no current engine the request is dropped
// silently.
void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) {
    Log::Warning("physics: IgnoreCollision needs two colliders");
    return;
  }
  if (Engine::HasCurrent()) PhysicsWorld::Get().IgnoreCollision(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  // Uses Find and tests its result, so without a world the pair simply counts as not ignored.
  const PhysicsWorld* world = PhysicsWorld::Find();
  return a && b && world && world->IsIgnored(*a, *b);
}

void Physics::SyncTransforms() {
  if (Engine::HasCurrent()) PhysicsWorld::Get().SyncTransforms();
}

}  // namespace wildkin
