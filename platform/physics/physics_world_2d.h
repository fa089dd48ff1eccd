#pragma once
// The flat-screen physics of a running engine: enabled 2D colliders on active
// objects in a spatial hash over x/y, the 2D bodies, and the step that moves
// them and sends 2D trigger and collision events (same rules as 3D). Game code
// reaches it through Physics2D.

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics_world_base.h"
#include "platform/physics/shape2d.h"

namespace wildkin {

class Rigidbody2D;

// What the 2D world keeps of a collider; z orders point queries.
struct PhysicsEntry2D : PhysicsEntry<Collider2D, Rigidbody2D, Shape2D> {
  float z = 0.0f;
};

// Step, SyncTransforms, the registry and the ignored pairs: PhysicsWorldBase.
class PhysicsWorld2D final : public PhysicsWorldBase<PhysicsWorld2D, Collider2D, Rigidbody2D, PhysicsEntry2D> {
 public:
  PhysicsWorld2D() : PhysicsWorldBase(4.0f, 1.0f) {}

  static PhysicsWorld2D& Get() { return Engine::Current().System<PhysicsWorld2D>(); }
  static PhysicsWorld2D* Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld2D>() : nullptr;
  }

  // Colliders containing the point, topmost (lowest z; then the latest to
  // join) first, into `out` (cleared first).
  void OverlapPoint(const glm::vec2& point, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
  void OverlapShape(const Shape2D& shape, int layerMask, bool hitTriggers, std::vector<Collider2D*>& out);
  bool Raycast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance, int layerMask,
               bool hitTriggers, RaycastHit2D& hit);

 private:
  friend PhysicsWorldBase;
  static constexpr const char* kLogModule = "physics2d";

  Bounds Snapshot(Entry& e) const;
  void FindPairs();
  bool SendCollision(const Event& ev, bool toA);
  static void TriggerMessage(Component& c, ContactPhase phase, Collider2D& other);
  static uint16_t TriggerHook(ContactPhase phase) {
    return phase == ContactPhase::Enter  ? kHookTriggerEnter2D
           : phase == ContactPhase::Stay ? kHookTriggerStay2D
                                         : kHookTriggerExit2D;
  }
};

// Instantiated in physics_world_2d.cpp only, where the hooks above inline.
extern template class PhysicsWorldBase<PhysicsWorld2D, Collider2D, Rigidbody2D, PhysicsEntry2D>;

}  // namespace wildkin
