#pragma once
// The game's face of 3D physics: gravity, ray and overlap queries over every
// enabled collider (terrain included), and pair ignoring. Layer masks hold one
// bit per GameObject::layer(). Queries see colliders as of the world's last
// sync (see PhysicsWorld::SyncTransforms).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/engine/math_util.h"
#include "platform/physics/raycast_hit.h"

namespace wildkin {

class Collider;
struct TaggedList;

// Whether a query reports triggers: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction : uint8_t { UseGlobal, Ignore, Collide };

struct Physics {
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr int AllLayers = ~0;

  static inline glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  static inline bool queriesHitTriggers = true;
  // Colliders this close count as touching (so a body resting on the ground touches it).
  static inline float defaultContactOffset = 0.01f;

  // Nearest hit along the ray (any kind of collider, terrain included;
  // triggers as queriesHitTriggers says).
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = Infinity, int layerMask = ~0);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = ~0);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                      int layerMask = ~0);
  static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = ~0);
  // The same, saying whether triggers count.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction queryTriggers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggers);
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction queryTriggers);
  static bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit, int layerMask = AllLayers,
                       QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
                                            QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = Infinity, int layerMask = AllLayers,
                                            QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  // Same into `results` (cleared first); returns the count.
  static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = Infinity,
                             int layerMask = AllLayers,
                             QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

  // Colliders touching the sphere, in the order they joined the world.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = AllLayers,
                                              QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  // Same into `results` (cleared first, no allocation once it has grown); returns the count.
  static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                                   int layerMask = AllLayers,
                                   QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  // OverlapSphereNonAlloc keeping only colliders whose object carries one of
  // `tags` (same colliders, same order), without testing the others.
  static int OverlapSphereTagged(const glm::vec3& center, float radius, std::initializer_list<std::string_view> tags,
                                 std::vector<Collider*>& results, int layerMask = AllLayers,
                                 QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  // Same with the tags resolved once (Engine::TagList), for callers that ask every frame.
  static int OverlapSphereTagged(const glm::vec3& center, float radius, std::initializer_list<const TaggedList*> tags,
                                 std::vector<Collider*>& results, int layerMask = AllLayers,
                                 QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation = glm::quat(1, 0, 0, 0),
                                           int layerMask = AllLayers,
                                           QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(const glm::vec3& center, float radius, int layerMask = AllLayers,
                          QueryTriggerInteraction queryTriggers = QueryTriggerInteraction::UseGlobal);

  // From now on the two colliders send each other no events and do not block
  // each other's character controllers; a pair touching now is dropped silently.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  // Queries catch up with transforms moved since the world's last sync.
  static void SyncTransforms();
};

}  // namespace wildkin
