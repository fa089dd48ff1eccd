/*
 * Supplies the 2D half of the physics step and answers the 2D queries. In a step, the base class
 * has Snapshot refresh each entry, then FindPairs collects the touching pairs, and the resulting
 * events come back through TriggerMessage and SendCollision. Queries sync first, take candidate
 * slots from the spatial hash, then run the exact shape tests on the entries.
 */
#include "platform/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace wildkin {

// Returns the bounds instead of storing them, because Place compares them with the entry's old
// ones to decide whether the grid needs updating.
Bounds PhysicsWorld2D::Snapshot(Entry& e) const {
  const Collider2D& c = *e.collider;
  c.WorldShape(e.shape);
  e.body = c.BodyFor(bodyEpoch());
  e.dynamic = e.body && e.body->bodyType == RigidbodyType2D::Dynamic;
  e.trigger = c.isTrigger;
  e.z = c.transform().position().z;
  e.layer = c.gameObject().layer();
  return ShapeBounds2D(e.shape);
}

// Passes no rule, so every search walks all the pairs afresh; that is why Snapshot can leave
// `reshaped` unset.
void PhysicsWorld2D::FindPairs() {
  CollectPairs([](const Entry& eq, const Entry& eo) { return eq.bounds.Intersects(eo.bounds); },
               [](const Entry& eq, const Entry& eo) { return ShapesOverlap2D(eq.shape, eo.shape); });
}

// The phases must match those in TriggerHook: Dispatch picks the receivers by that bit before this
// call.
void PhysicsWorld2D::TriggerMessage(Component& c, ContactPhase phase, Collider2D& other) {
  switch (phase) {
    case ContactPhase::Enter:
      c.OnTriggerEnter2D(other);
      break;
    case ContactPhase::Stay:
      c.OnTriggerStay2D(other);
      break;
    case ContactPhase::Exit:
      c.OnTriggerExit2D(other);
      break;
  }
}

bool PhysicsWorld2D::SendCollision(const Event& ev, bool toA) {
  Collider2D* self = &ColliderIn(toA ? ev.slotA : ev.slotB);
  Collider2D* other = &ColliderIn(toA ? ev.slotB : ev.slotA);
  Rigidbody2D* selfBody = self->attachedRigidbody();
  Collision2D collision;
  collision.collider = other;
  collision.otherCollider = self;
  collision.rigidbody = other->attachedRigidbody();
  collision.otherRigidbody = selfBody;
  collision.gameObject = &other->gameObject();
  collision.transform = &other->transform();
  const glm::vec2 vo = collision.rigidbody ? collision.rigidbody->velocity : glm::vec2(0.0f);
  const glm::vec2 vs = selfBody ? selfBody->velocity : glm::vec2(0.0f);
  // Velocity of the other as seen from self: self moving at (3, 0) towards a still collider gives
  // (-3, 0).
  collision.relativeVelocity = vo - vs;
  // These references are read only before Deliver, since a handler may add colliders and make
  // entries_ grow.
  const Entry& es = entries_[self->slot_];
  const Entry& eo = entries_[other->slot_];
  ContactPoint2D contact;
  const glm::vec2 selfCenter(es.bounds.center);
  contact.point = ClosestOnOutline2D(eo.shape, selfCenter);
  const glm::vec2 away = selfCenter - contact.point;
  // Points from the other's outline to self's bounds centre; a centre lying on the outline gives
  // no direction, so up is used.
  contact.normal = glm::length(away) > 1e-6f ? glm::normalize(away) : glm::vec2(0, 1);
  contact.collider = other;
  contact.otherCollider = self;
  collision.contacts.push_back(contact);
  return Deliver(ev, toA, [&](Component& c) { c.OnCollisionEnter2D(collision); });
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
  // With equal z, ids 4 and 9 come out as 9, 4.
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
  // Ordering by id keeps the result independent of the order the hash visits slots.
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
    // At equal distance the lower id wins, whatever the visiting order.
    if (bestEntry && (t > best || (t == best && e.id > bestEntry->id))) return;
    best = t;
    bestEntry = &e;
    bestNormal = n;
  });
  hit = RaycastHit2D{};
  if (!bestEntry) return false;
  // The distance counts in lengths of `dir`, so it is a world distance only when `dir` is a unit
  // vector.
  hit.point = origin + dir * best;
  hit.normal = bestNormal;
  hit.distance = best;
  // A hit at 5 of 20 gives 0.25; an infinite or zero range gives 0 rather than a NaN.
  hit.fraction = std::isfinite(maxDistance) && maxDistance > 0.0f ? best / maxDistance : 0.0f;
  hit.collider = bestEntry->collider;
  hit.transform = &bestEntry->collider->transform();
  hit.rigidbody = bestEntry->body;
  return true;
}

template class PhysicsWorldBase<PhysicsWorld2D, Collider2D, Rigidbody2D, PhysicsEntry2D>;

}  // namespace wildkin
