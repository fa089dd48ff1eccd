#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"

namespace wildkin {

// ---- registry ----

void PhysicsWorld::Joined(Collider& c, uint32_t slot) {
  ++registry_;
  if (c.isTerrain()) terrainSlots_.push_back(slot);
}

void PhysicsWorld::Leaving(uint32_t slot) {
  ++registry_;
  std::erase(terrainSlots_, slot);
}

void PhysicsWorld::AddTerrain(Terrain& t) {
  if (std::find(terrains_.begin(), terrains_.end(), &t) == terrains_.end()) terrains_.push_back(&t);
  dirty_ = true;
}

void PhysicsWorld::RemoveTerrain(Terrain& t) {
  std::erase(terrains_, &t);
  dirty_ = true;
}

// ---- sync ----

Bounds PhysicsWorld::Snapshot(Entry& e) const {
  const Collider& c = *e.collider;
  // The object from the entry, so its reads need not wait for the collider's.
  const GameObject& go = *e.object;
  e.body = BodyOf(c, bodyEpoch());
  e.dynamic = e.body && !e.body->isKinematic;
  e.trigger = c.isTrigger;
  e.layer = go.layer();
  // Most colliders did not change since their last snapshot (a character's
  // Move refreshed it already, or it stands still): the shape is rebuilt only
  // when its transform or one of the fields it is built from changed. The
  // bounds kept with the shape are its bounds.
  const uint32_t stamp = go.transform().changeStamp();
  ColliderShapeKey key;
  const bool keyed = c.ReadShapeKey(key);
  if (keyed && stamp == e.poseStamp && key == e.key) return e.bounds;
  if (keyed || !c.isTerrain()) {
    e.reshaped = true;
    e.shape = c.WorldShape();
  } else {
    // A terrain's shape is built every time, as it reads the terrain's data;
    // a change to that data marks the world dirty, which has the next pair
    // search see everything, so here only the pose and the terrain count.
    const CollisionShape before = e.shape;
    e.shape = c.WorldShape();
    e.reshaped = stamp != e.poseStamp || e.shape.kind != before.kind || e.shape.terrain != before.terrain;
  }
  e.poseStamp = stamp;
  e.key = key;
  return ShapeBounds(e.shape);
}

void PhysicsWorld::Refresh(Collider& c) {
  if (c.physicsId_ == 0) return;
  EnsureSynced();
  Place(c.slot_);
}

// ---- the step ----

void PhysicsWorld::FindPairs() {
  const float tol = Physics::defaultContactOffset;
  // The tolerance is all the tests read besides the entries: a new one has
  // every pair tested again.
  const uint64_t rule = std::bit_cast<uint32_t>(tol);
  CollectPairs(
      [tol](const Entry& eq, const Entry& eo) {
        // Without a branch per axis and sign, as Bounds::Intersects.
        const glm::vec3 c = eq.bounds.center - eo.bounds.center;
        const glm::vec3 gap = glm::vec3(std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)) -
                              (eq.bounds.extents + eo.bounds.extents);
        return !((gap.x > tol) | (gap.y > tol) | (gap.z > tol));
      },
      [tol](const Entry& eq, const Entry& eo) { return ShapesOverlap(eq.shape, eo.shape, tol); }, &rule);
}

// ---- events ----

void PhysicsWorld::TriggerMessage(Component& c, ContactPhase phase, Collider& other) {
  switch (phase) {
    case ContactPhase::Enter:
      c.OnTriggerEnter(other);
      break;
    case ContactPhase::Stay:
      c.OnTriggerStay(other);
      break;
    case ContactPhase::Exit:
      c.OnTriggerExit(other);
      break;
  }
}

bool PhysicsWorld::SendCollision(const Event& ev, bool toA) {
  Collider* self = &ColliderIn(toA ? ev.slotA : ev.slotB);
  Collider* other = &ColliderIn(toA ? ev.slotB : ev.slotA);
  auto velocityOf = [](Rigidbody* rb) {
    if (!rb) return glm::vec3(0.0f);
    return rb->isKinematic ? rb->velocity : rb->impactVelocity();
  };
  Rigidbody* selfBody = self->attachedRigidbody();
  Collision collision;
  collision.collider = other;
  collision.gameObject = &other->gameObject();
  collision.transform = &other->transform();
  collision.rigidbody = other->attachedRigidbody();
  collision.relativeVelocity = velocityOf(collision.rigidbody) - velocityOf(selfBody);
  const CollisionShape& selfShape = entries_[self->slot_].shape;
  const CollisionShape& otherShape = entries_[other->slot_].shape;
  const SurfacePoint sp = NearestSurface(otherShape, ShapeBounds(selfShape).center);
  ContactPoint contact;
  contact.point = sp.point;
  contact.normal = sp.normal;
  contact.thisCollider = self;
  contact.otherCollider = other;
  collision.contacts.push_back(contact);
  return Deliver(ev, toA, [&](Component& c) { c.OnCollisionEnter(collision); });
}

// ---- queries ----

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit& hit) {
  EnsureSynced();
  float best = maxDistance;
  const Entry* bestEntry = nullptr;
  glm::vec3 bestNormal(0.0f);
  hash_.QueryRay(origin, dir, best, [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (!Accepts(e, layerMask, hitTriggers)) return;
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!RaycastShape(e.shape, origin, dir, best, t, n)) return;
    if (bestEntry && (t > best || (t == best && e.id > bestEntry->id))) return;
    best = t;
    bestEntry = &e;
    bestNormal = n;
  });
  if (!bestEntry) return false;
  hit.point = origin + dir * best;
  hit.normal = bestNormal;
  hit.distance = best;
  hit.collider = bestEntry->collider;
  hit.transform = &bestEntry->collider->transform();
  hit.rigidbody = bestEntry->body;
  return true;
}

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, int layerMask,
                              bool hitTriggers, std::vector<RaycastHit>& out) {
  out.clear();
  EnsureSynced();
  float limit = maxDistance;
  hash_.QueryRay(origin, dir, limit, [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (!Accepts(e, layerMask, hitTriggers)) return;
    float t = 0.0f;
    glm::vec3 n(0.0f);
    if (!RaycastShape(e.shape, origin, dir, maxDistance, t, n)) return;
    out.push_back({origin + dir * t, n, t, e.collider, &e.collider->transform(), e.body});
  });
  std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider->physicsId() < y.collider->physicsId();
  });
}

void PhysicsWorld::Overlap(const CollisionShape& shape, int layerMask, bool hitTriggers, std::vector<Collider*>& out) {
  out.clear();
  EnsureSynced();
  const Bounds qb = ShapeBounds(shape);
  hash_.Query(qb, [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (!Accepts(e, layerMask, hitTriggers) || !e.bounds.Intersects(qb)) return;
    if (ShapesOverlap(shape, e.shape)) out.push_back(e.collider);
  });
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->physicsId() < y->physicsId(); });
}

namespace {

// Whether `s` lies well inside the query sphere `q`, so that the two overlap
// without the exact test (for a capsule a nearest-point search): a wounded
// enemy's search sphere holds most of the party. The farthest point of `s`
// from the centre is bounded directly, with a slack far above the rounding
// of the exact test, so that anything accepted here the exact test accepts.
bool WellInsideSphere(const CollisionShape& q, const CollisionShape& s) {
  using Kind = CollisionShape::Kind;
  if (q.kind != Kind::Sphere) return false;
  float reach = 0.0f;  // how far from its core the shape extends
  float core2 = 0.0f;  // squared distance from the centre to the core's farthest point
  switch (s.kind) {
    case Kind::Sphere:
      reach = s.radius;
      core2 = glm::dot(s.a - q.a, s.a - q.a);
      break;
    case Kind::Capsule:
      reach = s.radius;
      core2 = std::max(glm::dot(s.a - q.a, s.a - q.a), glm::dot(s.b - q.a, s.b - q.a));
      break;
    case Kind::Box:
      reach = glm::length(s.halfExtents);
      core2 = glm::dot(s.a - q.a, s.a - q.a);
      break;
    default:
      return false;
  }
  const float room = q.radius * 0.999f - 1e-3f - reach;
  return room > 0.0f && core2 < room * room;
}

}  // namespace

bool PhysicsWorld::OverlapsEntry(const Entry& e, const CollisionShape& shape, const Bounds& qb, int layerMask,
                                 bool hitTriggers) const {
  // The bounds first: most tagged colliders are far from the query, and the
  // test order does not change the answer.
  return e.bounds.Intersects(qb) && Accepts(e, layerMask, hitTriggers) &&
         (WellInsideSphere(shape, e.shape) || ShapesOverlap(shape, e.shape));
}

void PhysicsWorld::AppendTaggedSlots(const TaggedList& list, std::vector<uint32_t>& slots) {
  for (GameObject* go : list.objects)
    for (Component* comp : go->components())
      if (auto* c = dynamic_cast<Collider*>(comp); c && c->physicsId_ != 0) slots.push_back(c->slot_);
}

const std::vector<uint32_t>& PhysicsWorld::SlotsTagged(const TaggedList& list) {
  auto it = std::find_if(tagged_.begin(), tagged_.end(), [&](const TaggedSlots& t) { return t.list == &list; });
  if (it == tagged_.end()) {
    tagged_.push_back({&list, 0, 0, {}});
    it = std::prev(tagged_.end());
  } else if (it->registry == registry_ && it->changes == list.changes) {
    return it->slots;
  }
  it->changes = list.changes;
  it->registry = registry_;
  it->slots.clear();
  AppendTaggedSlots(list, it->slots);
  return it->slots;
}

const PhysicsWorld::TagSetSlots& PhysicsWorld::SlotsTagged(std::initializer_list<const TaggedList*> tags) {
  auto it = std::find_if(tagSets_.begin(), tagSets_.end(), [&](const TagSetSlots& set) {
    return std::equal(set.named.begin(), set.named.end(), tags.begin(), tags.end());
  });
  if (it == tagSets_.end()) {
    tagSets_.push_back({std::vector<const TaggedList*>(tags), {}, {}, 0, 0, {}});
    it = std::prev(tagSets_.end());
  } else if (it->registry == registry_ &&
             std::equal(tags.begin(), tags.end(), it->changes.begin(),
                        [](const TaggedList* list, uint64_t seen) { return list->changes == seen; })) {
    return *it;
  }
  it->registry = registry_;
  it->changes.clear();
  it->lists.clear();
  it->slots.clear();
  it->objects = 0;
  for (const TaggedList* list : tags) {
    it->changes.push_back(list->changes);
    // A tag named twice is one filter.
    if (std::find(it->lists.begin(), it->lists.end(), list) != it->lists.end()) continue;
    it->lists.push_back(list);
    it->objects += list->objects.size();
    AppendTaggedSlots(*list, it->slots);
  }
  return *it;
}

void PhysicsWorld::AddTagList(const TaggedList* list) {
  // A tag named twice is one filter.
  if (std::find(tagLists_.begin(), tagLists_.end(), list) == tagLists_.end()) tagLists_.push_back(list);
}

void PhysicsWorld::OverlapTagged(const CollisionShape& shape, std::initializer_list<std::string_view> tags,
                                 int layerMask, bool hitTriggers, std::vector<Collider*>& out) {
  tagLists_.clear();
  const Engine& engine = Engine::Current();
  for (std::string_view tag : tags) AddTagList(&engine.TagList(tag));
  OverlapTaggedLists(shape, layerMask, hitTriggers, out);
}

// The resolved lists are asked every frame by every hunting enemy, so this
// is the lean path: the set's record holds its slots and object count, and
// only a query that takes the cell walk lays the lists out again.
void PhysicsWorld::OverlapTagged(const CollisionShape& shape, std::initializer_list<const TaggedList*> tags,
                                 int layerMask, bool hitTriggers, std::vector<Collider*>& out) {
  out.clear();
  EnsureSynced();
  const TagSetSlots& set = SlotsTagged(tags);
  const Bounds qb = ShapeBounds(shape);
  if (TaggedFewerThanCells(static_cast<double>(set.objects), qb)) {
    for (uint32_t slot : set.slots) {
      const Entry& e = entries_[slot];
      if (OverlapsEntry(e, shape, qb, layerMask, hitTriggers)) out.push_back(e.collider);
    }
  } else {
    tagLists_.assign(set.lists.begin(), set.lists.end());
    WalkTagged(shape, qb, layerMask, hitTriggers, out);
  }
  SortById(out);
}

bool PhysicsWorld::TaggedFewerThanCells(double taggedCount, const Bounds& qb) const {
  // Which way is cheaper; either finds the same colliders. A query spans
  // more than size / cell size cells on each ground axis (and at least one
  // across the height): most queries are decided by that bound alone.
  const double oversized = static_cast<double>(hash_.oversizedCount());
  const double inv = 1.0 / static_cast<double>(hash_.cellSize());
  const double across = std::max(1.0, 2.0 * static_cast<double>(qb.extents.x) * inv) *
                        std::max(1.0, 2.0 * static_cast<double>(qb.extents.z) * inv);
  if (taggedCount <= across + oversized) return true;
  // The cells the walk would visit, in floating point: a query reaching to
  // infinity spans more cells than an integer holds.
  const CellRange r = hash_.RangeOf(qb);
  const glm::dvec3 span = glm::max(glm::dvec3(r.max - r.min) + 1.0, glm::dvec3(0.0));
  return taggedCount <= span.x * span.y * span.z + oversized;
}

void PhysicsWorld::OverlapTaggedLists(const CollisionShape& shape, int layerMask, bool hitTriggers,
                                      std::vector<Collider*>& out) {
  out.clear();
  EnsureSynced();
  const Bounds qb = ShapeBounds(shape);
  size_t taggedCount = 0;
  for (const TaggedList* list : tagLists_) taggedCount += list->objects.size();
  if (TaggedFewerThanCells(static_cast<double>(taggedCount), qb)) {
    for (const TaggedList* list : tagLists_) {
      for (uint32_t slot : SlotsTagged(*list)) {
        const Entry& e = entries_[slot];
        if (OverlapsEntry(e, shape, qb, layerMask, hitTriggers)) out.push_back(e.collider);
      }
    }
  } else {
    WalkTagged(shape, qb, layerMask, hitTriggers, out);
  }
  SortById(out);
}

void PhysicsWorld::WalkTagged(const CollisionShape& shape, const Bounds& qb, int layerMask, bool hitTriggers,
                              std::vector<Collider*>& out) {
  hash_.Query(qb, [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (!Accepts(e, layerMask, hitTriggers) || !e.bounds.Intersects(qb)) return;
    // Tag spellings are interned: the object's is one of the lists' own.
    const std::string* own = &e.collider->gameObject().tag();
    if (std::none_of(tagLists_.begin(), tagLists_.end(), [own](const TaggedList* l) { return l->spelling == own; }))
      return;
    if (WellInsideSphere(shape, e.shape) || ShapesOverlap(shape, e.shape)) out.push_back(e.collider);
  });
}

void PhysicsWorld::SortById(std::vector<Collider*>& out) {
  // Most tagged queries find nothing or one collider.
  if (out.size() < 2) return;
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return x->physicsId() < y->physicsId(); });
}

bool PhysicsWorld::CheckOverlap(const CollisionShape& shape, int layerMask, bool hitTriggers) {
  EnsureSynced();
  const Bounds qb = ShapeBounds(shape);
  bool any = false;
  hash_.Query(qb, [&](uint32_t slot) {
    if (any) return;
    const Entry& e = entries_[slot];
    if (Accepts(e, layerMask, hitTriggers) && e.bounds.Intersects(qb) && ShapesOverlap(shape, e.shape)) any = true;
  });
  return any;
}

bool PhysicsWorld::GroundHeight(float x, float z, float& height, glm::vec3* normal, Collider** terrain) {
  bool found = false;
  for (uint32_t slot : terrainSlots_) {
    const Entry& e = entries_[slot];
    if (!e.collider || e.collider->isTrigger) continue;
    const Terrain* t = static_cast<TerrainCollider*>(e.collider)->terrain();
    float h = 0.0f;
    glm::vec3 n(0, 1, 0);
    if (!t || !t->SurfaceAt(x, z, h, &n)) continue;
    if (!found || h > height) {
      height = h;
      if (normal) *normal = n;
      if (terrain) *terrain = e.collider;
      found = true;
    }
  }
  return found;
}

template class PhysicsWorldBase<PhysicsWorld, Collider, Rigidbody, PhysicsEntry<Collider, Rigidbody, CollisionShape>>;

}  // namespace wildkin
