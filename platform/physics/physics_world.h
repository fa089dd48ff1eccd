#pragma once
// The 3D physics of a running engine: the registry of enabled colliders on
// active objects, the rigidbodies and terrains, a spatial-hash broadphase, and
// the step that moves bodies and sends trigger and collision events. Game code
// reaches it through the Physics static face; the engine runs Step after each
// FixedUpdate pass.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_shape.h"
#include "platform/physics/physics_world_base.h"
#include "platform/physics/raycast_hit.h"

namespace wildkin {

class Rigidbody;
class Terrain;

// Step, SyncTransforms, the registry and the ignored pairs: PhysicsWorldBase.
class PhysicsWorld final
    : public PhysicsWorldBase<PhysicsWorld, Collider, Rigidbody, PhysicsEntry<Collider, Rigidbody, CollisionShape>> {
 public:
  PhysicsWorld() : PhysicsWorldBase(4.0f, 4.0f) {}

  // The running engine's world, created on first use.
  static PhysicsWorld& Get() { return Engine::Current().System<PhysicsWorld>(); }
  // Null when no engine runs or nothing physical was made yet.
  static PhysicsWorld* Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr; }

  // Catches up with one collider that moved (a character controller's Move).
  void Refresh(Collider& c);

  // Nearest hit along a unit direction; ties go to the earlier registered.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask, bool hitTriggers,
               RaycastHit& hit);
  // Every hit, nearest first, into `out` (cleared first).
  void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                  bool hitTriggers, std::vector<RaycastHit>& out);
  // Colliders overlapping the shape, in registration order, into `out`
  // (cleared first; no allocation once it has grown).
  void Overlap(const CollisionShape& shape, int layerMask, bool hitTriggers, std::vector<Collider*>& out);
  // Overlap keeping only the colliders whose object carries one of `tags`:
  // the same colliders in the same order as Overlap followed by that filter.
  // Rejected colliders are never tested: the tagged objects' colliders are
  // met from the engine's tag index when they are fewer than the cells the
  // query covers, and otherwise the cell walk checks the tag first.
  void OverlapTagged(const CollisionShape& shape, std::initializer_list<std::string_view> tags, int layerMask,
                     bool hitTriggers, std::vector<Collider*>& out);
  // The same with the tags resolved once by the caller (Engine::TagList): no
  // name is looked up or compared.
  void OverlapTagged(const CollisionShape& shape, std::initializer_list<const TaggedList*> tags, int layerMask,
                     bool hitTriggers, std::vector<Collider*>& out);
  bool CheckOverlap(const CollisionShape& shape, int layerMask, bool hitTriggers);
  // fn(Collider&, const CollisionShape&) for each collider whose cells meet `bounds`.
  template <class Fn>
  void ForEachNear(const Bounds& bounds, Fn&& fn);
  // ForEachNear leaving out `self` (a character controller's own capsule,
  // which lies in every cell its moves look at) before its entry is read;
  // null leaves out nothing. With `hints` the cells are looked for where
  // the caller's last query found them (SpatialHash::CellHints).
  template <class Fn>
  void ForEachNearOther(const Bounds& bounds, const Collider* self, Fn&& fn, SpatialHash::CellHints* hints = nullptr);
  // Highest solid terrain surface at (x, z) in world units; false off every terrain.
  bool GroundHeight(float x, float z, float& height, glm::vec3* normal = nullptr, Collider** terrain = nullptr);

  Terrain* activeTerrain() const { return terrains_.empty() ? nullptr : terrains_.front(); }
  float cellSize() const { return hash_.cellSize(); }

  // Terrains call these from their hooks.
  void AddTerrain(Terrain& t);
  void RemoveTerrain(Terrain& t);
  void MarkDirty() { dirty_ = true; }

 private:
  friend PhysicsWorldBase;
  static constexpr const char* kLogModule = "physics";

  Bounds Snapshot(Entry& e) const;
  void FindPairs();
  bool SendCollision(const Event& ev, bool toA);
  static void TriggerMessage(Component& c, ContactPhase phase, Collider& other);
  static uint16_t TriggerHook(ContactPhase phase) {
    return phase == ContactPhase::Enter  ? kHookTriggerEnter
           : phase == ContactPhase::Stay ? kHookTriggerStay
                                         : kHookTriggerExit;
  }
  void Joined(Collider& c, uint32_t slot);
  void Leaving(uint32_t slot);
  // The registered colliders' slots on the objects carrying a tag, rebuilt
  // when the tag's list or the registry changed since the last query.
  struct TaggedSlots {
    const TaggedList* list = nullptr;
    uint64_t changes = 0;  // the list's change count when the slots were read
    uint64_t registry = 0;
    std::vector<uint32_t> slots;
  };
  const std::vector<uint32_t>& SlotsTagged(const TaggedList& list);
  // The registered colliders' slots on a tag's objects, appended to `slots`.
  static void AppendTaggedSlots(const TaggedList& list, std::vector<uint32_t>& slots);
  // The same for a set of tags named together (each tag once), for callers
  // that ask with the same lists every frame: one record per set, current
  // while each list's change count and the registry's are the ones it was
  // built at, so a query reads one record instead of assembling the set.
  struct TagSetSlots {
    std::vector<const TaggedList*> named;  // the lists as the caller named them
    std::vector<uint64_t> changes;         // each named list's count when read
    std::vector<const TaggedList*> lists;  // named, each once
    uint64_t registry = 0;
    size_t objects = 0;  // tagged objects of the set
    std::vector<uint32_t> slots;
  };
  const TagSetSlots& SlotsTagged(std::initializer_list<const TaggedList*> tags);
  // OverlapTagged over tagLists_ (each tag once).
  void OverlapTaggedLists(const CollisionShape& shape, int layerMask, bool hitTriggers, std::vector<Collider*>& out);
  // The cell walk's half of it: tagLists_'s colliders met by walking the cells under `qb`.
  void WalkTagged(const CollisionShape& shape, const Bounds& qb, int layerMask, bool hitTriggers,
                  std::vector<Collider*>& out);
  static void SortById(std::vector<Collider*>& out);
  void AddTagList(const TaggedList* list);
  // Whether the tagged objects are fewer than the cells a walk over `qb` visits.
  bool TaggedFewerThanCells(double taggedCount, const Bounds& qb) const;
  bool OverlapsEntry(const Entry& e, const CollisionShape& shape, const Bounds& qb, int layerMask,
                     bool hitTriggers) const;

  std::vector<TaggedSlots> tagged_;
  std::vector<TagSetSlots> tagSets_;
  std::vector<const TaggedList*> tagLists_;  // one query's tags
  uint64_t registry_ = 0;  // counts colliders joining and leaving
  std::vector<uint32_t> terrainSlots_;
  std::vector<Terrain*> terrains_;
};

// Instantiated in physics_world.cpp only, where the hooks above inline.
extern template class PhysicsWorldBase<PhysicsWorld, Collider, Rigidbody,
                                       PhysicsEntry<Collider, Rigidbody, CollisionShape>>;

template <class Fn>
void PhysicsWorld::ForEachNear(const Bounds& bounds, Fn&& fn) {
  EnsureSynced();
  hash_.Query(bounds, [&](uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.collider && e.bounds.Intersects(bounds)) fn(*e.collider, e.shape);
  });
}

template <class Fn>
void PhysicsWorld::ForEachNearOther(const Bounds& bounds, const Collider* self, Fn&& fn,
                                    SpatialHash::CellHints* hints) {
  EnsureSynced();
  // A collider not registered has no slot of its own here.
  const uint32_t own = self && self->physicsId_ != 0 ? self->slot_ : ~0u;
  auto visit = [&](uint32_t slot) {
    if (slot == own) return;
    Entry& e = entries_[slot];
    if (e.bounds.Intersects(bounds) && e.collider) fn(*e.collider, e.shape);
  };
  if (hints)
    hash_.Query(bounds, *hints, visit);
  else
    hash_.Query(bounds, visit);
}

}  // namespace wildkin
