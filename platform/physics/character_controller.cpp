#include "platform/physics/character_controller.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace wildkin {
namespace {
// Resolved contacts end this far apart, so sliding along a wall is not a new hit.
constexpr float kSeparation = 1e-3f;
constexpr int kMaxSubsteps = 64;
constexpr int kResolveRounds = 6;

bool SameBits(const glm::vec3& p, const glm::vec3& q) {
  return std::bit_cast<uint32_t>(p.x) == std::bit_cast<uint32_t>(q.x) &&
         std::bit_cast<uint32_t>(p.y) == std::bit_cast<uint32_t>(q.y) &&
         std::bit_cast<uint32_t>(p.z) == std::bit_cast<uint32_t>(q.z);
}
}  // namespace

CharacterController::MoveScratch& CharacterController::Scratch() {
  static MoveScratch scratch;
  return scratch;
}

CharacterController::Geometry CharacterController::Measure() const {
  const Transform& t = transform();
  const glm::vec3 scale = t.lossyScale();
  const float r = std::max(radius * MaxAbs(scale.x, scale.z), 0.0f);
  const float half = std::max(height * std::abs(scale.y) * 0.5f - r, 0.0f);
  return {t.TransformPoint(center) - t.position(), half, r};
}

CollisionShape CharacterController::WorldShape() const {
  const Geometry g = Measure();
  const glm::vec3 c = transform().position() + g.offset;
  return CollisionShape::Capsule(c - glm::vec3(0, g.half, 0), c + glm::vec3(0, g.half, 0), g.r);
}

bool CharacterController::Blocks(const PhysicsWorld& world, const Collider& other) const {
  if (&other == this || other.isTrigger || other.isTerrain()) return false;
  if (&other.gameObject() == &gameObject() || other.transform().IsChildOf(transform())) return false;
  return !world.IsIgnored(*this, other);
}

Bounds CharacterController::GatherArea(const Geometry& g, const Bounds& reach, bool first) const {
  const glm::vec3 far = Magnitude(reach.center) + reach.extents;
  // Twice NearbySolids::Covers' room, so the reach it was made for is covered.
  const float room = 2e-3f + 2e-5f * std::max(std::max(far.x, far.y), far.z);
  // The first area of a move only adds the ground check's drop: a move of one
  // round, the usual one, then walks the cells it always walked. A move that
  // needs a second area is resolving a push and gets room for more rounds.
  const float around = first ? room : room + 0.5f * g.r;
  const float halfBelow = 0.5f * (std::max(skinWidth, 0.0f) + 1e-4f);
  Bounds area;
  area.center = reach.center - glm::vec3(0.0f, halfBelow, 0.0f);
  area.extents = reach.extents + glm::vec3(around, around + halfBelow, around);
  return area;
}

bool CharacterController::DeepestContact(PhysicsWorld& world, const Geometry& g, const glm::vec3& pos,
                                         Contact& out) const {
  const glm::vec3 c = pos + g.offset;
  const glm::vec3 a = c - glm::vec3(0, g.half, 0), b = c + glm::vec3(0, g.half, 0);
  const Bounds reach = ShapeBounds(CollisionShape::Capsule(a, b, g.r + kSeparation));
  MoveScratch& scratch = Scratch();
  NearbySolids& near = scratch.near;
  if (!near.Covers(reach)) {
    near.Gather(
        world, GatherArea(g, reach, !scratch.gathered), [&](Collider& other) { return Blocks(world, other); }, this,
        &cellHints_);
    scratch.gathered = true;
  }
  NearbySolids::Deepest deepest;
  switch (near.Search(reach, a, b, g.r, deepest)) {
    case NearbySolids::Found::None:
      return false;
    case NearbySolids::Found::One:
      out.collider = deepest.candidate->collider;
      out.segmentPoint = glm::mix(a, b, deepest.segmentParam);
      out.depth = deepest.depth;
      out.surface = NearestSurface(*deepest.candidate->shape, out.segmentPoint);
      return true;
    case NearbySolids::Found::Tie:
      break;
  }
  return ScanDeepest(world, reach, a, b, g.r, out);
}

bool CharacterController::ScanDeepest(PhysicsWorld& world, const Bounds& reach, const glm::vec3& a,
                                      const glm::vec3& b, float r, Contact& out) const {
  // The surface is measured once, on the deepest contact: the choice only
  // depends on the depths. The shapes stay put while the query runs.
  const CollisionShape* deepest = nullptr;
  world.ForEachNearOther(reach, this, [&](Collider& other, const CollisionShape& shape) {
    if (!Blocks(world, other)) return;
    float d = 0.0f;
    const float u = NearestOnSegment(shape, a, b, d);
    if (d >= r) return;
    const float depth = r - d;
    if (deepest && depth <= out.depth) return;
    out.collider = &other;
    out.segmentPoint = glm::mix(a, b, u);
    out.depth = depth;
    deepest = &shape;
  });
  if (deepest) out.surface = NearestSurface(*deepest, out.segmentPoint);
  return deepest != nullptr;
}

void CharacterController::Note(Collider* c, const glm::vec3& point, const glm::vec3& normal, float travelled) {
  std::vector<Hit>& hits = Scratch().hits;
  for (const Hit& h : hits)
    if (h.collider.get() == c) return;
  hits.push_back({Ref<Collider>(c), point, normal, travelled});
}

void CharacterController::ResolveSolids(PhysicsWorld& world, const Geometry& g, glm::vec3& pos, bool wasGrounded,
                                        float travelled) {
  const float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  for (int round = 0; round < kResolveRounds; ++round) {
    Contact contact;
    if (!DeepestContact(world, g, pos, contact)) return;
    const glm::vec3& n = contact.surface.normal;
    const glm::vec3& cp = contact.surface.point;
    const glm::vec3 d = contact.segmentPoint - cp;  // from the surface to the capsule axis
    const bool outside = contact.surface.distance > 0.0f;
    const float lowCap = pos.y + g.offset.y - g.half;
    const float highCap = pos.y + g.offset.y + g.half;
    const float bottom = lowCap - g.r;
    const float r2 = g.r * g.r;
    const float dh2 = d.x * d.x + d.z * d.z;

    enum class Push { Up, Down, Aside } push;
    if (cp.y <= lowCap + 1e-5f && n.y > 0.0f && (n.y >= cosSlope || (wasGrounded && cp.y - bottom <= stepOffset))) {
      push = Push::Up;
      if (n.y >= cosSlope) {
        flags_ |= CollisionFlags::Below;
      } else {
        // Climbing a ledge: still on its feet, so the next move may climb on.
        flags_ |= CollisionFlags::Sides;
        stepped_ = true;
      }
    } else if (cp.y >= highCap - 1e-5f && n.y < 0.0f) {
      push = Push::Down;
      flags_ |= CollisionFlags::Above;
    } else {
      push = Push::Aside;
      flags_ |= CollisionFlags::Sides;
    }

    switch (push) {
      case Push::Up: {
        const float lift = outside && dh2 < r2 ? std::sqrt(r2 - dh2) - d.y : contact.depth / std::max(n.y, 0.2f);
        pos.y += std::max(lift, 0.0f) + kSeparation;
        break;
      }
      case Push::Down: {
        const float drop = outside && dh2 < r2 ? std::sqrt(r2 - dh2) + d.y : contact.depth / std::max(-n.y, 0.2f);
        pos.y -= std::max(drop, 0.0f) + kSeparation;
        break;
      }
      case Push::Aside: {
        glm::vec3 side(n.x, 0.0f, n.z);
        const float len = glm::length(side);
        // A face straight above or below (a steep one under the foot): push along it.
        side = len > 1e-4f ? side / len : n;
        float k;
        if (outside) {
          const float along = glm::dot(d, side);
          k = -along + std::sqrt(std::max(along * along - glm::dot(d, d) + r2, 0.0f));
        } else {
          k = contact.depth / std::max(glm::dot(n, side), 0.2f);
        }
        pos += side * (std::max(k, 0.0f) + kSeparation);
        break;
      }
    }
    Note(contact.collider, cp, n, travelled);
  }
}

bool CharacterController::GroundAt(PhysicsWorld& world, float x, float z, float& height, glm::vec3& normal,
                                   Collider*& terrain) {
  GroundSample& ground = Scratch().ground;
  if (!ground.valid || ground.x != x || ground.z != z) {
    ground.valid = true;
    ground.x = x;
    ground.z = z;
    ground.normal = glm::vec3(0, 1, 0);
    ground.terrain = nullptr;
    ground.found = world.GroundHeight(x, z, ground.height, &ground.normal, &ground.terrain);
  }
  if (!ground.found) return false;
  height = ground.height;
  normal = ground.normal;
  terrain = ground.terrain;
  return true;
}

void CharacterController::ResolveTerrain(PhysicsWorld& world, const Geometry& g, glm::vec3& pos,
                                         const glm::vec3& before, float travelled) {
  float ground = 0.0f;
  glm::vec3 n(0, 1, 0);
  Collider* terrain = nullptr;
  const glm::vec3 c = pos + g.offset;
  if (!GroundAt(world, c.x, c.z, ground, n, terrain) || world.IsIgnored(*this, *terrain)) return;
  const float footDrop = g.offset.y - g.half - g.r;  // from the position to the capsule's lowest point
  if (pos.y + footDrop >= ground) return;
  const glm::vec2 stepXZ(pos.x - before.x, pos.z - before.z);
  // The slope is measured only for a step up it: standing still and walking
  // downhill never keep the old footing, and the angle costs an arc cosine.
  if (glm::dot(stepXZ, glm::vec2(n.x, n.z)) < 0.0f &&
      glm::degrees(std::acos(std::clamp(n.y, -1.0f, 1.0f))) > slopeLimit) {
    // Too steep to walk up: keep the old footing.
    Note(terrain, glm::vec3(c.x, ground, c.z), n, travelled);
    flags_ |= CollisionFlags::Sides;
    pos.x = before.x;
    pos.z = before.z;
    const glm::vec3 back = pos + g.offset;
    if (!GroundAt(world, back.x, back.z, ground, n, terrain)) return;
  }
  if (pos.y + footDrop < ground) {
    pos.y = ground - footDrop;
    flags_ |= CollisionFlags::Below;
    Note(terrain, glm::vec3(pos.x + g.offset.x, ground, pos.z + g.offset.z), n, travelled);
  }
}

bool CharacterController::GroundedWithinSkin(PhysicsWorld& world, const Geometry& g, const glm::vec3& pos) {
  const float skin = std::max(skinWidth, 0.0f) + 1e-4f;
  const glm::vec3 c = pos + g.offset;
  float ground = 0.0f;
  glm::vec3 n(0, 1, 0);
  Collider* terrain = nullptr;
  if (GroundAt(world, c.x, c.z, ground, n, terrain) && !world.IsIgnored(*this, *terrain) &&
      c.y - g.half - g.r - ground <= skin)
    return true;
  Contact contact;
  const float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  return DeepestContact(world, g, pos - glm::vec3(0, skin, 0), contact) && contact.surface.normal.y >= cosSlope &&
         contact.surface.point.y <= c.y - g.half + 1e-5f;
}

CollisionFlags CharacterController::Move(const glm::vec3& motion) {
  if (physicsId() == 0) {
    Log::Warningf("physics: Move on the inactive character controller of '{}'", name());
    return CollisionFlags::None;
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  Transform& t = transform();
  const glm::vec3 start = t.position();
  const Geometry g = Measure();
  const bool wasGrounded = grounded_;
  flags_ = CollisionFlags::None;
  stepped_ = false;
  MoveScratch& scratch = Scratch();
  scratch.hits.clear();
  scratch.ground.valid = false;
  scratch.near.Clear();
  scratch.gathered = false;

  glm::vec3 pos = start;
  const float length = glm::length(motion);
  moveDirection_ = length > 0.0f ? motion / length : glm::vec3(0.0f);
  if (length >= minMoveDistance && std::isfinite(length)) {
    // Short steps so nothing thinner than half the radius is passed through.
    const float stride = std::max(g.r * 0.5f, 0.01f);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / stride)), 1, kMaxSubsteps);
    const glm::vec3 step = motion / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
      const glm::vec3 before = pos;
      pos += step;
      const float travelled = length * static_cast<float>(i + 1) / static_cast<float>(steps);
      ResolveSolids(world, g, pos, wasGrounded, travelled);
      ResolveTerrain(world, g, pos, before, travelled);
    }
  } else {
    ResolveTerrain(world, g, pos, pos, 0.0f);
  }
  // A move that ends where it began (a character standing on the ground,
  // pulled down and set back on it) leaves the transform alone: writing the
  // same position would count as a change, rebuilding the shape at the next
  // sync and refreshing every child, for nothing. Only bit-equal positions
  // count (-0 is not 0), and only on a root: under a parent the local
  // position is solved back from the world one, which need not round-trip.
  if (t.parent() || !SameBits(pos, start)) t.SetPosition(pos);
  world.Refresh(*this);

  grounded_ = Has(flags_, CollisionFlags::Below) || stepped_ || (motion.y <= 0.0f && GroundedWithinSkin(world, g, pos));
  velocity_ = Time::deltaTime > 0.0f ? (pos - start) / Time::deltaTime : glm::vec3(0.0f);

  // Only components that override the message hear it; with none on the
  // object the hits are dropped (the next Move clears them) and the buffer kept.
  if (!scratch.hits.empty() && (gameObject().contactHooks() & kHookControllerColliderHit)) {
    // Handlers may move this controller again; deliver from a copy.
    std::vector<Hit> hits = std::move(scratch.hits);
    scratch.hits.clear();
    const Ref<CharacterController> self(this);
    // The components overriding the message (the others would do nothing),
    // as they are now; usually one or two, so no allocation.
    constexpr size_t kLocal = 8;
    Ref<Component> local[kLocal];
    std::vector<Ref<Component>> more;
    size_t count = 0;
    for (Component* c : gameObject().components()) {
      if (!c->type().hasControllerColliderHit) continue;
      if (count < kLocal)
        local[count] = c;
      else
        more.emplace_back(c);
      ++count;
    }
    for (const Hit& h : hits) {
      for (size_t i = 0; i < count; ++i) {
        const Ref<Component>& ref = i < kLocal ? local[i] : more[i - kLocal];
        Collider* other = h.collider.get();
        if (!self || !other) break;
        Component* c = ref.get();
        if (!c) continue;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = other;
        hit.gameObject = &other->gameObject();
        hit.transform = &other->transform();
        hit.rigidbody = other->attachedRigidbody();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = moveDirection_;
        hit.moveLength = h.moveLength;
        c->OnControllerColliderHit(hit);
      }
      if (!self) break;
    }
    // The buffer goes back for the next Move, unless a nested one holds one.
    if (MoveScratch& after = Scratch(); after.hits.capacity() < hits.capacity()) {
      hits.clear();
      after.hits.swap(hits);
    }
  }
  return flags_;
}

bool CharacterController::SimpleMove(const glm::vec3& speed) {
  const float dt = Time::deltaTime;
  if (grounded_ && verticalSpeed_ < 0.0f) verticalSpeed_ = 0.0f;
  verticalSpeed_ += Physics::gravity.y * dt;
  const glm::vec3 across(speed.x * dt, 0.0f, speed.z * dt);
  float down = verticalSpeed_ * dt;
  if (grounded_) {
    // Follow the ground down any walkable slope instead of stepping off into the air.
    const float walkable = std::tan(glm::radians(std::clamp(slopeLimit, 0.0f, 89.0f)));
    down = std::min(down, -glm::length(across) * walkable);
  }
  Move(across + glm::vec3(0.0f, down, 0.0f));
  if (grounded_) verticalSpeed_ = 0.0f;
  return grounded_;
}

bool CharacterController::ReadShapeKey(ColliderShapeKey& key) const {
  return key.Set({center.x, center.y, center.z, radius, height});
}

}  // namespace wildkin
