#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"

namespace wildkin {

// ---- registry ----

void PhysicsWorld::Add(Collider& c) {
  if (c.physicsId_ != 0) return;
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[slot];
  e.collider = &c;
  e.id = nextId_++;
  c.physicsId_ = e.id;
  c.slot_ = slot;
  if (c.isTerrain()) terrainSlots_.push_back(slot);
  Place(slot);
  pending_.push_back(slot);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.physicsId_ == 0) return;
  const uint32_t slot = c.slot_;
  hash_.Remove(slot);
  tracker_.DropCollider(c.physicsId_);
  std::erase(terrainSlots_, slot);
  std::erase(pending_, slot);
  entries_[slot] = Entry{};
  free_.push_back(slot);
  c.physicsId_ = 0;
}

void PhysicsWorld::Forget(Collider& c) {
  if (ignored_.empty()) return;
  const uint64_t id = c.GetInstanceID();
  std::erase_if(ignored_, [id](const auto& key) { return key.first == id || key.second == id; });
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
  ++bodyEpoch_;
  dirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  std::erase(bodies_, &rb);
  ++bodyEpoch_;
  dirty_ = true;
}

void PhysicsWorld::AddTerrain(Terrain& t) {
  if (std::find(terrains_.begin(), terrains_.end(), &t) == terrains_.end()) terrains_.push_back(&t);
  dirty_ = true;
}

void PhysicsWorld::RemoveTerrain(Terrain& t) {
  std::erase(terrains_, &t);
  dirty_ = true;
}

void PhysicsWorld::SetCellSize(float size) {
  if (!(size > 0.0f)) {
    Log::Errorf("physics: cell size {} is not positive", size);
    return;
  }
  hash_.SetCellSize(size);
  dirty_ = true;
}

// ---- sync ----

void PhysicsWorld::Place(uint32_t slot) {
  Entry& e = entries_[slot];
  Collider& c = *e.collider;
  e.shape = c.WorldShape();
  const Bounds bounds = ShapeBounds(e.shape);
  e.body = c.BodyFor(bodyEpoch_);
  e.dynamic = e.body && !e.body->isKinematic;
  e.trigger = c.isTrigger;
  e.layer = c.gameObject().layer();
  const bool querier = e.trigger || e.dynamic;
  // Most of a scene stands still: skip the grid when nothing it knows changed.
  if (bounds == e.bounds && querier == e.querier && hash_.Contains(slot)) return;
  e.bounds = bounds;
  e.querier = querier;
  hash_.Place(slot, bounds, querier, e.id);
}

void PhysicsWorld::PlacePending() {
  for (uint32_t slot : pending_)
    if (entries_[slot].collider) Place(slot);
  pending_.clear();
}

void PhysicsWorld::SyncTransforms() {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot)
    if (entries_[slot].collider) Place(slot);
  pending_.clear();
  dirty_ = false;
  syncedFrame_ = Time::frameCount;
}

void PhysicsWorld::Refresh(Collider& c) {
  if (c.physicsId_ == 0) return;
  EnsureSynced();
  Place(c.slot_);
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(dt);
  SyncTransforms();
  FindPairs();
  events_.clear();
  tracker_.Advance(found_, events_);
  // Handlers may step, query or change the world; they work on the member
  // buffer while this step's events are delivered from a local one.
  std::vector<Event> events;
  events.swap(events_);
  Dispatch(events);
  events.clear();
  if (events_.capacity() < events.capacity()) events_.swap(events);
}

std::pair<uint64_t, uint64_t> PhysicsWorld::IgnoreKey(const Collider& a, const Collider& b) {
  const uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
  return x < y ? std::pair(x, y) : std::pair(y, x);
}

void PhysicsWorld::FindPairs() {
  found_.clear();
  const float tol = Physics::defaultContactOffset;
  const bool anyIgnored = !ignored_.empty();
  hash_.ForEachPair([&](uint32_t q, uint32_t o) {
    const Entry& eq = entries_[q];
    const Entry& eo = entries_[o];
    PairKind kind;
    if (eq.trigger || eo.trigger)
      kind = PairKind::Trigger;
    else if (eq.dynamic || eo.dynamic)
      kind = PairKind::Collision;
    else
      return;
    const glm::vec3 gap = glm::abs(eq.bounds.center - eo.bounds.center) - (eq.bounds.extents + eo.bounds.extents);
    if (gap.x > tol || gap.y > tol || gap.z > tol) return;
    // Parts of one object or of one body do not meet each other.
    if (&eq.collider->gameObject() == &eo.collider->gameObject()) return;
    if (eq.body && eq.body == eo.body) return;
    if (anyIgnored && ignored_.contains(IgnoreKey(*eq.collider, *eo.collider))) return;
    if (!ShapesOverlap(eq.shape, eo.shape, tol)) return;
    Pair p;
    p.kind = kind;
    if (eq.id < eo.id) {
      p.idA = eq.id, p.idB = eo.id, p.a = eq.collider, p.b = eo.collider;
    } else {
      p.idA = eo.id, p.idB = eq.id, p.a = eo.collider, p.b = eq.collider;
    }
    found_.push_back(p);
  });
  std::sort(found_.begin(), found_.end());
}

// ---- events ----

bool PhysicsWorld::StillPaired(const Event& ev) const {
  const Collider* a = ev.a.get();
  const Collider* b = ev.b.get();
  if (!a || !b || a->physicsId_ != ev.idA || b->physicsId_ != ev.idB) return false;
  return ignored_.empty() || !ignored_.contains(IgnoreKey(*a, *b));
}

std::vector<Ref<Component>>& PhysicsWorld::Receivers(Collider& target) {
  if (receivers_.size() <= dispatchDepth_) receivers_.resize(dispatchDepth_ + 1);
  auto& list = receivers_[dispatchDepth_];
  list.clear();
  GameObject& go = target.gameObject();
  for (Component* c : go.components()) list.emplace_back(c);
  // A body's own object hears about the colliders of its children too.
  if (Rigidbody* rb = target.attachedRigidbody(); rb && &rb->gameObject() != &go)
    for (Component* c : rb->gameObject().components()) list.emplace_back(c);
  return list;
}

void PhysicsWorld::SendTrigger(const Event& ev, bool toA) {
  const Ref<Collider>& self = toA ? ev.a : ev.b;
  const Ref<Collider>& other = toA ? ev.b : ev.a;
  auto& list = Receivers(*self);
  ++dispatchDepth_;
  for (const Ref<Component>& ref : list) {
    if (!StillPaired(ev)) break;
    Component* c = ref.get();
    if (!c) continue;
    switch (ev.phase) {
      case ContactPhase::Enter:
        c->OnTriggerEnter(*other);
        break;
      case ContactPhase::Stay:
        c->OnTriggerStay(*other);
        break;
      case ContactPhase::Exit:
        c->OnTriggerExit(*other);
        break;
    }
  }
  --dispatchDepth_;
}

void PhysicsWorld::SendCollision(const Event& ev, bool toA) {
  Collider* self = (toA ? ev.a : ev.b).get();
  Collider* other = (toA ? ev.b : ev.a).get();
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

  auto& list = Receivers(*self);
  ++dispatchDepth_;
  for (const Ref<Component>& ref : list) {
    if (!StillPaired(ev)) break;
    if (Component* c = ref.get()) c->OnCollisionEnter(collision);
  }
  --dispatchDepth_;
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
  for (const Event& ev : events) {
    if (ev.kind == PairKind::Collision && ev.phase != ContactPhase::Enter) continue;
    for (bool toA : {true, false}) {
      if (!StillPaired(ev)) break;
      if (ev.kind == PairKind::Trigger)
        SendTrigger(ev, toA);
      else
        SendCollision(ev, toA);
    }
  }
}

// ---- queries ----

bool PhysicsWorld::Accepts(const Entry& e, int layerMask, bool hitTriggers) const {
  if (!e.collider || (e.trigger && !hitTriggers)) return false;
  return e.layer >= 0 && e.layer < 32 && ((static_cast<uint32_t>(layerMask) >> e.layer) & 1u);
}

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

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  const auto key = IgnoreKey(a, b);
  if (!ignore) {
    ignored_.erase(key);
    return;
  }
  ignored_.insert(key);
  if (a.physicsId_ != 0 && b.physicsId_ != 0) tracker_.DropPair(a.physicsId_, b.physicsId_);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
  return !ignored_.empty() && ignored_.contains(IgnoreKey(a, b));
}

}  // namespace wildkin
