#pragma once
// The 3D physics of a running engine: the registry of enabled colliders on
// active objects, the rigidbodies and terrains, a spatial-hash broadphase, and
// the step that moves bodies and sends trigger and collision events. Game code
// reaches it through the Physics static face; the engine runs Step after each
// FixedUpdate pass.

#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_shape.h"
#include "platform/physics/pair_tracker.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/spatial_hash.h"

namespace wildkin {

class Rigidbody;
class Terrain;

class PhysicsWorld final : public EngineSystem {
 public:
  // The running engine's world, created on first use.
  static PhysicsWorld& Get() { return Engine::Current().System<PhysicsWorld>(); }
  // Null when no engine runs or nothing physical was made yet.
  static PhysicsWorld* Find() { return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr; }

  // One physics step of dt seconds: bodies move, the broadphase catches up,
  // then trigger and collision events go out. Callable outside a frame.
  void Step(float dt);
  void FixedStep() override { Step(Time::fixedDeltaTime); }

  // Queries see colliders where they stood at the last sync: every step, the
  // first query of each frame, and after any collider joined or left. This
  // catches up at once with transforms moved since.
  void SyncTransforms();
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
  bool CheckOverlap(const CollisionShape& shape, int layerMask, bool hitTriggers);
  // fn(Collider&, const CollisionShape&) for each collider whose cells meet `bounds`.
  template <class Fn>
  void ForEachNear(const Bounds& bounds, Fn&& fn);
  // Highest solid terrain surface at (x, z) in world units; false off every terrain.
  bool GroundHeight(float x, float z, float& height, glm::vec3* normal = nullptr, Collider** terrain = nullptr);

  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool IsIgnored(const Collider& a, const Collider& b) const;

  Terrain* activeTerrain() const { return terrains_.empty() ? nullptr : terrains_.front(); }
  size_t colliderCount() const { return entries_.size() - free_.size(); }
  // Pairs touching as of the last step (triggers and collisions).
  size_t pairCount() const { return tracker_.pairs().size(); }
  float cellSize() const { return hash_.cellSize(); }
  void SetCellSize(float size);

  // Registry; colliders, bodies and terrains call these from their hooks.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Forget(Collider& c);  // destroyed: its ignore entries go
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddTerrain(Terrain& t);
  void RemoveTerrain(Terrain& t);
  void MarkDirty() { dirty_ = true; }
  // Changes whenever a body comes or goes, so colliders re-find theirs.
  uint32_t bodyEpoch() const { return bodyEpoch_; }

 private:
  struct Entry {
    Collider* collider = nullptr;  // null: free slot
    uint32_t id = 0;
    CollisionShape shape;
    Bounds bounds;
    Rigidbody* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;  // has a non-kinematic body
    bool querier = false;  // starts pair searches: a trigger or a dynamic body
  };
  using Pair = ContactPair<Collider>;
  using Event = ContactEvent<Collider>;

  void EnsureSynced() {
    if (dirty_ || syncedFrame_ != Time::frameCount)
      SyncTransforms();
    else if (!pending_.empty())
      PlacePending();
  }
  void PlacePending();
  void Place(uint32_t slot);
  void FindPairs();
  void Dispatch(std::vector<Event>& events);
  bool Accepts(const Entry& e, int layerMask, bool hitTriggers) const;
  bool StillPaired(const Event& ev) const;
  void SendTrigger(const Event& ev, bool toA);
  void SendCollision(const Event& ev, bool toA);
  std::vector<Ref<Component>>& Receivers(Collider& target);
  static std::pair<uint64_t, uint64_t> IgnoreKey(const Collider& a, const Collider& b);

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> terrainSlots_;
  std::vector<uint32_t> pending_;  // joined since the last sync: fields may have been set after OnEnable
  SpatialHash hash_{4.0f, 4.0f};
  PairTracker<Collider> tracker_;
  std::vector<Pair> found_;
  std::vector<Event> events_;
  // One buffer per dispatch depth; a deque, so a handler's own nested
  // dispatch adding a depth leaves the outer buffers where they are.
  std::deque<std::vector<Ref<Component>>> receivers_;
  size_t dispatchDepth_ = 0;
  std::vector<Rigidbody*> bodies_;
  std::vector<Terrain*> terrains_;
  std::set<std::pair<uint64_t, uint64_t>> ignored_;
  uint32_t nextId_ = 1;
  uint32_t bodyEpoch_ = 1;
  int64_t syncedFrame_ = -1;
  bool dirty_ = true;
};

template <class Fn>
void PhysicsWorld::ForEachNear(const Bounds& bounds, Fn&& fn) {
  EnsureSynced();
  hash_.Query(bounds, [&](uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.collider && e.bounds.Intersects(bounds)) fn(*e.collider, e.shape);
  });
}

}  // namespace wildkin
