#pragma once
// An upright capsule moved by the game rather than by forces: Move slides it
// along solid colliders, keeps its feet on the terrain (it never ends below the
// surface and cannot walk up slopes steeper than slopeLimit), climbs ledges up
// to stepOffset when grounded, and calls OnControllerColliderHit on its object
// for each collider it touched. Ground under the feet is sampled below the
// capsule's axis.

#include <glm/glm.hpp>

#include <vector>

#include "platform/engine/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/nearby_solids.h"
#include "platform/physics/spatial_hash.h"

namespace wildkin {

class PhysicsWorld;

class CharacterController : public Collider {
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45.0f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;   // standing this close above ground counts as grounded
  float minMoveDistance = 0.001f;

  // Moves by `motion` (world units) at once; returns where it was blocked.
  CollisionFlags Move(const glm::vec3& motion);
  // Walks at `speed` (units per second, y ignored) for this frame's deltaTime
  // with gravity added, following the ground down walkable slopes while
  // grounded; returns whether it ended grounded.
  bool SimpleMove(const glm::vec3& speed);

  bool isGrounded() const { return grounded_; }
  // Motion the last Move achieved, per second.
  const glm::vec3& velocity() const { return velocity_; }
  CollisionFlags collisionFlags() const { return flags_; }

  CollisionShape WorldShape() const override;
  bool ReadShapeKey(ColliderShapeKey& key) const override;

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("center", center);
    v("radius", radius);
    v("height", height);
    v("slopeLimit", slopeLimit);
    v("stepOffset", stepOffset);
    v("skinWidth", skinWidth);
  }

 private:
  struct Geometry {
    glm::vec3 offset;  // from the transform position to the capsule centre
    float half;        // half the distance between the cap centres
    float r;
  };
  struct Contact {
    Collider* collider = nullptr;
    glm::vec3 segmentPoint{0.0f};
    SurfacePoint surface;
    float depth = 0.0f;
  };
  struct Hit {
    Ref<Collider> collider;
    glm::vec3 point;
    glm::vec3 normal;
    float moveLength;
  };

  Geometry Measure() const;
  bool Blocks(const PhysicsWorld& world, const Collider& other) const;
  // The deepest solid contact of the capsule at `pos`; the first one met in
  // the world's walk wins a tie, as ScanDeepest finds it.
  bool DeepestContact(PhysicsWorld& world, const Geometry& g, const glm::vec3& pos, Contact& out) const;
  bool ScanDeepest(PhysicsWorld& world, const Bounds& reach, const glm::vec3& a, const glm::vec3& b, float r,
                   Contact& out) const;
  // Where the move's neighbour query looks: the reach with room for the
  // ground check below it or, once a move has left its first area, for a few
  // more rounds around it.
  Bounds GatherArea(const Geometry& g, const Bounds& reach, bool first) const;
  void ResolveSolids(PhysicsWorld& world, const Geometry& g, glm::vec3& pos, bool wasGrounded, float travelled);
  void ResolveTerrain(PhysicsWorld& world, const Geometry& g, glm::vec3& pos, const glm::vec3& before,
                      float travelled);
  bool GroundedWithinSkin(PhysicsWorld& world, const Geometry& g, const glm::vec3& pos);
  // The terrain under (x, z), reusing the move's last sample when it was
  // taken at the same spot: a move asks once for the ground it ends on.
  bool GroundAt(PhysicsWorld& world, float x, float z, float& height, glm::vec3& normal, Collider*& terrain);
  struct GroundSample {
    bool valid = false;
    bool found = false;
    float x = 0.0f, z = 0.0f, height = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    Collider* terrain = nullptr;
  };
  void Note(Collider* c, const glm::vec3& point, const glm::vec3& normal, float travelled);
  // What one Move works with, valid until it ends: shared by every
  // controller (Moves run one at a time on the main thread; a Move started
  // from a hit handler begins after the outer one has taken its hits), so a
  // controller does not carry it.
  struct MoveScratch {
    std::vector<Hit> hits;
    GroundSample ground;
    // The move's neighbour query: nothing else moves until the move hands out
    // its hits, and its own Refresh re-places only this controller, which
    // Blocks leaves out, so the ground check after it may search it too.
    NearbySolids near;
    bool gathered = false;
  };
  static MoveScratch& Scratch();
  glm::vec3 velocity_{0.0f};
  glm::vec3 moveDirection_{0.0f};
  float verticalSpeed_ = 0.0f;
  CollisionFlags flags_ = CollisionFlags::None;
  bool grounded_ = false;
  bool stepped_ = false;
  // Where the last neighbour query found its cells: the next move looks
  // about the same place. Only a hint, so a const search may update it.
  mutable SpatialHash::CellHints cellHints_;
};

}  // namespace wildkin
