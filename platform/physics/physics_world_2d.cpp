#include "platform/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/physics/rigidbody2d.h"

namespace wildkin {

void PhysicsWorld2D::Add(Collider2D& c) {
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
  Place(slot);
  pending_.push_back(slot);
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  if (c.physicsId_ == 0) return;
  const uint32_t slot = c.slot_;
  hash_.Remove(slot);
  tracker_.DropCollider(c.physicsId_);
  std::erase(pending_, slot);
  Entry& e = entries_[slot];
  e.collider = nullptr;  // the shape keeps its storage for the next collider here
  e.id = 0;
  e.body = nullptr;
  free_.push_back(slot);
  c.physicsId_ = 0;
}

void PhysicsWorld2D::Forget(Collider2D& c) {
  if (ignored_.empty()) return;
  const uint64_t id = c.GetInstanceID();
  std::erase_if(ignored_, [id](const auto& key) { return key.first == id || key.second == id; });
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
  ++bodyEpoch_;
  dirty_ = true;
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  std::erase(bodies_, &rb);
  ++bodyEpoch_;
  dirty_ = true;
}

void PhysicsWorld2D::SetCellSize(float size) {
  if (!(size > 0.0f)) {
    Log::Errorf("physics2d: cell size {} is not positive", size);
    return;
  }
  hash_.SetCellSize(size);
  dirty_ = true;
}

void PhysicsWorld2D::Place(uint32_t slot) {
  Entry& e = entries_[slot];
  Collider2D& c = *e.collider;
  c.WorldShape(e.shape);
  const Bounds bounds = ShapeBounds2D(e.shape);
  e.body = c.BodyFor(bodyEpoch_);
  e.dynamic = e.body && e.body->bodyType == RigidbodyType2D::Dynamic;
  e.trigger = c.isTrigger;
  e.z = c.transform().position().z;
  e.layer = c.gameObject().layer();
  const bool querier = e.trigger || e.dynamic;
  if (bounds == e.bounds && querier == e.querier && hash_.Contains(slot)) return;
  e.bounds = bounds;
  e.querier = querier;
  hash_.Place(slot, bounds, querier, e.id);
}

void PhysicsWorld2D::EnsureSynced() {
  if (dirty_ || syncedFrame_ != Time::frameCount) {
    SyncTransforms();
    return;
  }
  for (uint32_t slot : pending_)
    if (entries_[slot].collider) Place(slot);
  pending_.clear();
}

void PhysicsWorld2D::SyncTransforms() {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot)
    if (entries_[slot].collider) Place(slot);
  pending_.clear();
  dirty_ = false;
  syncedFrame_ = Time::frameCount;
}

void PhysicsWorld2D::Step(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(dt);
  SyncTransforms();
  FindPairs();
  events_.clear();
  tracker_.Advance(found_, events_);
  std::vector<Event> events;
  events.swap(events_);
  Dispatch(events);
  events.clear();
  if (events_.capacity() < events.capacity()) events_.swap(events);
}

std::pair<uint64_t, uint64_t> PhysicsWorld2D::IgnoreKey(const Collider2D& a, const Collider2D& b) {
  const uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
  return x < y ? std::pair(x, y) : std::pair(y, x);
}

void PhysicsWorld2D::FindPairs() {
  found_.clear();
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
    if (!eq.bounds.Intersects(eo.bounds)) return;
    if (&eq.collider->gameObject() == &eo.collider->gameObject()) return;
    if (eq.body && eq.body == eo.body) return;
    if (anyIgnored && ignored_.contains(IgnoreKey(*eq.collider, *eo.collider))) return;
    if (!ShapesOverlap2D(eq.shape, eo.shape)) return;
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

bool PhysicsWorld2D::StillPaired(const Event& ev) const {
  const Collider2D* a = ev.a.get();
  const Collider2D* b = ev.b.get();
  if (!a || !b || a->physicsId_ != ev.idA || b->physicsId_ != ev.idB) return false;
  return ignored_.empty() || !ignored_.contains(IgnoreKey(*a, *b));
}

void PhysicsWorld2D::Send(const Event& ev, bool toA) {
  Collider2D* self = (toA ? ev.a : ev.b).get();
  const Ref<Collider2D>& other = toA ? ev.b : ev.a;
  std::vector<Ref<Component>> receivers;
  GameObject& go = self->gameObject();
  for (Component* c : go.components()) receivers.emplace_back(c);
  Rigidbody2D* selfBody = self->attachedRigidbody();
  if (selfBody && &selfBody->gameObject() != &go)
    for (Component* c : selfBody->gameObject().components()) receivers.emplace_back(c);

  Collision2D collision;
  if (ev.kind == PairKind::Collision) {
    Collider2D* o = other.get();
    collision.collider = o;
    collision.otherCollider = self;
    collision.rigidbody = o->attachedRigidbody();
    collision.otherRigidbody = selfBody;
    collision.gameObject = &o->gameObject();
    collision.transform = &o->transform();
    const glm::vec2 vo = collision.rigidbody ? collision.rigidbody->velocity : glm::vec2(0.0f);
    const glm::vec2 vs = selfBody ? selfBody->velocity : glm::vec2(0.0f);
    collision.relativeVelocity = vo - vs;
    const Entry& es = entries_[self->slot_];
    const Entry& eo = entries_[o->slot_];
    ContactPoint2D contact;
    const glm::vec2 selfCenter(es.bounds.center);
    contact.point = ClosestOnOutline2D(eo.shape, selfCenter);
    const glm::vec2 away = selfCenter - contact.point;
    contact.normal = glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec2(0, 1);
    contact.collider = o;
    contact.otherCollider = self;
    collision.contacts.push_back(contact);
  }

  for (const Ref<Component>& ref : receivers) {
    if (!StillPaired(ev)) break;
    Component* c = ref.get();
    if (!c) continue;
    if (ev.kind == PairKind::Collision) {
      c->OnCollisionEnter2D(collision);
      continue;
    }
    switch (ev.phase) {
      case ContactPhase::Enter:
        c->OnTriggerEnter2D(*other);
        break;
      case ContactPhase::Stay:
        c->OnTriggerStay2D(*other);
        break;
      case ContactPhase::Exit:
        c->OnTriggerExit2D(*other);
        break;
    }
  }
}

void PhysicsWorld2D::Dispatch(std::vector<Event>& events) {
  for (const Event& ev : events) {
    if (ev.kind == PairKind::Collision && ev.phase != ContactPhase::Enter) continue;
    for (bool toA : {true, false}) {
      if (!StillPaired(ev)) break;
      Send(ev, toA);
    }
  }
}

bool PhysicsWorld2D::Accepts(const Entry& e, int layerMask, bool hitTriggers) const {
  if (!e.collider || (e.trigger && !hitTriggers)) return false;
  return e.layer >= 0 && e.layer < 32 && ((static_cast<uint32_t>(layerMask) >> e.layer) & 1u);
}

void PhysicsWorld2D::OverlapPoint(const glm::vec2& point, int layerMask, bool hitTriggers,
                                  std::vector<Collider2D*>& out) {
  out.clear();
  EnsureSynced();
  const Bounds probe(glm::vec3(point, 0.0f), glm::vec3(0.0f));
  hash_.Query(probe, [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (Accepts(e, layerMask, hitTriggers) && e.bounds.Contains(probe.center) && ShapeContains2D(e.shape, point))
      out.push_back(e.collider);
  });
  std::sort(out.begin(), out.end(), [this](const Collider2D* x, const Collider2D* y) {
    const Entry& ex = entries_[x->slot_];
    const Entry& ey = entries_[y->slot_];
    return ex.z != ey.z ? ex.z < ey.z : ex.id > ey.id;
  });
}

void PhysicsWorld2D::OverlapShape(const Shape2D& shape, int layerMask, bool hitTriggers,
                                  std::vector<Collider2D*>& out) {
  out.clear();
  EnsureSynced();
  const Bounds qb = ShapeBounds2D(shape);
  hash_.Query(qb, [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (Accepts(e, layerMask, hitTriggers) && e.bounds.Intersects(qb) && ShapesOverlap2D(shape, e.shape))
      out.push_back(e.collider);
  });
  std::sort(out.begin(), out.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->physicsId() < y->physicsId(); });
}

bool PhysicsWorld2D::Raycast(const glm::vec2& origin, const glm::vec2& dir, float maxDistance, int layerMask,
                             bool hitTriggers, RaycastHit2D& hit) {
  EnsureSynced();
  float best = maxDistance;
  const Entry* bestEntry = nullptr;
  glm::vec2 bestNormal(0.0f);
  hash_.QueryRay(glm::vec3(origin, 0.0f), glm::vec3(dir, 0.0f), best, [&](uint32_t slot) {
    const Entry& e = entries_[slot];
    if (!Accepts(e, layerMask, hitTriggers)) return;
    float t = 0.0f;
    glm::vec2 n(0.0f);
    if (!RaycastShape2D(e.shape, origin, dir, best, t, n)) return;
    if (bestEntry && (t > best || (t == best && e.id > bestEntry->id))) return;
    best = t;
    bestEntry = &e;
    bestNormal = n;
  });
  hit = RaycastHit2D{};
  if (!bestEntry) return false;
  hit.point = origin + dir * best;
  hit.normal = bestNormal;
  hit.distance = best;
  hit.fraction = std::isfinite(maxDistance) && maxDistance > 0.0f ? best / maxDistance : 0.0f;
  hit.collider = bestEntry->collider;
  hit.transform = &bestEntry->collider->transform();
  hit.rigidbody = bestEntry->body;
  return true;
}

void PhysicsWorld2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
  if (&a == &b) return;
  const auto key = IgnoreKey(a, b);
  if (!ignore) {
    ignored_.erase(key);
    return;
  }
  ignored_.insert(key);
  if (a.physicsId_ != 0 && b.physicsId_ != 0) tracker_.DropPair(a.physicsId_, b.physicsId_);
}

bool PhysicsWorld2D::IsIgnored(const Collider2D& a, const Collider2D& b) const {
  return !ignored_.empty() && ignored_.contains(IgnoreKey(a, b));
}

}  // namespace wildkin
