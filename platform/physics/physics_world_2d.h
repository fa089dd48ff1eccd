#pragma once
// The flat-screen physics of a running engine: enabled 2D colliders on active
// objects in a spatial hash over x/y, the 2D bodies, and the step that moves
// them and sends 2D trigger and collision events (same rules as 3D). Game code
// reaches it through Physics2D.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/pair_tracker.h"
#include "platform/physics/shape2d.h"
#include "platform/physics/spatial_hash.h"

namespace wildkin {

class Rigidbody2D;

class PhysicsWorld2D final : public EngineSystem {
 public:
  static PhysicsWorld2D& Get() { return Engine::Current().System<PhysicsWorld2D>(); }
  static PhysicsWorld2D* Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld2D>() : nullptr;
  }

  // One step of dt seconds; callable outside a frame.
  void Step(float dt);
  void FixedStep() override { Step(Time::fixedDeltaTime); }
  // Queries see colliders as of the last sync (each step, the first query of
  // a frame, after colliders join); this catches up at once.
  void SyncTransforms();

  // Colliders containing the point, topmost (lowest z; then the latest to
  // join) first, into `out` (cleared first).
  void OverlapPoint(const glm::vec2& point, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
  void OverlapShape(const Shape2D& shape, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
  bool Raycast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance, int layerMask,
               bool hitTriggers, RaycastHit2D& hit);

  void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
  bool IsIgnored(const Collider2D& a, const Collider2D& b) const;

  size_t colliderCount() const { return entries_.size() - free_.size(); }
  size_t pairCount() const { return tracker_.pairs().size(); }
  void SetCellSize(float size);

  // Registry; colliders and bodies call these from their hooks.
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Forget(Collider2D& c);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  uint32_t bodyEpoch() const { return bodyEpoch_; }

 private:
  struct Entry {
    Collider2D* collider = nullptr;
    uint32_t id = 0;
    Shape2D shape;
    Bounds bounds;
    Rigidbody2D* body = nullptr;
    float z = 0.0f;
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    bool querier = false;
  };
  using Pair = ContactPair<Collider2D>;
  using Event = ContactEvent<Collider2D>;

  void EnsureSynced();
  void Place(uint32_t slot);
  void FindPairs();
  void Dispatch(std::vector<Event>& events);
  bool Accepts(const Entry& e, int layerMask, bool hitTriggers) const;
  bool StillPaired(const Event& ev) const;
  void Send(const Event& ev, bool toA);
  static std::pair<uint64_t, uint64_t> IgnoreKey(const Collider2D& a, const Collider2D& b);

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> pending_;
  SpatialHash hash_{4.0f};
  PairTracker<Collider2D> tracker_;
  std::vector<Pair> found_;
  std::vector<Event> events_;
  std::vector<Rigidbody2D*> bodies_;
  std::set<std::pair<uint64_t, uint64_t>> ignored_;
  uint32_t nextId_ = 1;
  uint32_t bodyEpoch_ = 1;
  int64_t syncedFrame_ = -1;
  bool dirty_ = true;
};

}  // namespace wildkin
