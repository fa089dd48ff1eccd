#pragma once
// What the 3D and 2D physics worlds have in common: the collider slots, the
// sync that keeps the broadphase in step with the transforms, the step that
// turns touching pairs into events, and the ignored pairs. Each world says
// how its shapes are read and tested and which messages its events send.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/component_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/free_slots.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape_key.h"
#include "platform/physics/ignored_pairs.h"
#include "platform/physics/pair_tracker.h"
#include "platform/physics/spatial_hash.h"

namespace wildkin {

// One registered collider as the world saw it at the last sync. What the
// sync, the pair search and event delivery read for every collider comes
// first and together; the shape, read by the exact tests and queries only,
// comes last.
template <class ColliderT, class BodyT, class ShapeT>
struct PhysicsEntry {
  ColliderT* collider = nullptr;  // null: free slot
  GameObject* object = nullptr;   // the collider's object (fixed for its life)
  BodyT* body = nullptr;
  uint32_t id = 0;
  // The transform's change stamp and the collider's key when `shape` was
  // built; a collider joining a slot starts with a stamp its transform does
  // not have, so its shape is built.
  uint32_t poseStamp = 0;
  Bounds bounds;
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;  // has a body the step moves
  bool querier = false;  // starts pair searches: a trigger or a dynamic body
  // Changed since the last pair search in anything its pairs depend on
  // (listed in the world's moved slots while set).
  bool moved = false;
  // A sketch of the colliders it is named with in the ignore set: bit
  // IgnoreBit(id) for each partner's instance id (all bits when it joined
  // named already). Bits stay when pairs go; only a pair whose bits are set
  // on both sides needs a look in the set, which has the answer.
  uint32_t ignoreMask = 0;
  uint8_t ignoreBit = 0;  // IgnoreBit of its own instance id
  // Set by a world's snapshot when it built a new shape (see CollectPairs).
  bool reshaped = false;
  ColliderShapeKey key;
  ShapeT shape;
};

// Derived (final, befriending this base) supplies:
//   static constexpr const char* kLogModule;
//   Bounds Snapshot(Entry&) const;  the collider's shape, body and flags now
//   void FindPairs();               CollectPairs with its own two tests
//   bool SendCollision(const Event&, bool toA);  Deliver's answer
//   static void TriggerMessage(Component&, ContactPhase, ColliderT& other);
//   static uint16_t TriggerHook(ContactPhase);  the ContactHook bit of that message
// and may hide Joined / Leaving to keep slot lists of its own.
// The members are instantiated only in each world's .cpp (see the extern
// template after each world), where those hooks inline into the step.
template <class Derived, class ColliderT, class BodyT, class EntryT>
class PhysicsWorldBase : public EngineSystem {
 public:
  // One physics step of dt seconds: bodies move, the broadphase catches up,
  // then trigger and collision events go out. Callable outside a frame.
  void Step(float dt);
  void FixedStep() override { Step(Time::fixedDeltaTime); }

  // Queries see colliders where they stood at the last sync: every step, the
  // first query of each frame, and after any collider joined or left. This
  // catches up at once with transforms moved since.
  void SyncTransforms();

  void IgnoreCollision(ColliderT& a, ColliderT& b, bool ignore);
  bool IsIgnored(const ColliderT& a, const ColliderT& b) const;

  size_t colliderCount() const { return entries_.size() - free_.size(); }
  // Pairs touching as of the last step (triggers and collisions).
  size_t pairCount() const { return tracker_.pairs().size(); }
  void SetCellSize(float size);

  // Registry; colliders and bodies call these from their hooks.
  void Add(ColliderT& c);
  void Remove(ColliderT& c);
  void Forget(ColliderT& c);  // destroyed: its ignore entries go
  void AddBody(BodyT& rb);
  void RemoveBody(BodyT& rb);
  // Changes whenever a body comes or goes, so colliders re-find theirs.
  uint32_t bodyEpoch() const { return bodyEpoch_; }

 protected:
  using Entry = EntryT;
  using Pair = ContactPair<ColliderT>;
  using Event = ContactEvent<ColliderT>;

  PhysicsWorldBase(float cellSize, float heightScale) : hash_(cellSize, heightScale) {}

  void EnsureSynced() {
    if (dirty_ || syncedFrame_ != Time::frameCount)
      SyncTransforms();
    else if (!pending_.empty())
      PlacePending();
  }
  void Place(uint32_t slot);
  bool Accepts(const Entry& e, int layerMask, bool hitTriggers) const {
    if (!e.collider || (e.trigger && !hitTriggers)) return false;
    return e.layer >= 0 && e.layer < 32 && ((static_cast<uint32_t>(layerMask) >> e.layer) & 1u);
  }
  // near(eq, eo) is the cheap bounds test, meet(eq, eo) the exact shape test;
  // the object, body and ignore checks run between the two. With a `rule`
  // (whatever else near and meet read, such as a tolerance), a pair of two
  // colliders that did not move since the last search under the same rule
  // is taken from that search instead of being searched and tested again;
  // the world's Snapshot must then set `reshaped` whenever the shape it
  // holds may differ from the one before. The pairs are the same either way.
  template <class Near, class Meet>
  void CollectPairs(Near&& near, Meet&& meet, const uint64_t* rule = nullptr);
  // send(Component&) for each component that hears about the pair's A side
  // (toA) or B side in `ev`, while the pair still stands; `hooks` keeps only
  // the components whose type overrides one of those ContactHook bits. The
  // caller has just found the pair standing (no game code ran since); true
  // when a handler ran.
  template <class Send>
  bool Deliver(const Event& ev, bool toA, Send&& send, uint16_t hooks = kAllHooks);
  static constexpr uint16_t kAllHooks = 0xFFFF;

  ColliderT& ColliderIn(uint32_t slot) const { return *entries_[slot].collider; }
  // BodyFor's answer, its remembered case inline: the sync asks it of every
  // collider.
  static BodyT* BodyOf(const ColliderT& c, uint32_t epoch) {
    return c.bodyEpoch_ == epoch && epoch != 0 ? c.body_.get() : c.BodyFor(epoch);
  }

  void Joined(ColliderT&, uint32_t) {}
  void Leaving(uint32_t) {}

  std::vector<Entry> entries_;
  SpatialHash hash_;
  bool dirty_ = true;

 private:
  Derived& derived() { return static_cast<Derived&>(*this); }
  void PlacePending();
  void Dispatch(std::vector<Event>& events);
  bool StillPaired(const Event& ev) const;
  // Whether the pair of these two registered colliders is in the ignore set.
  bool IgnoredInWorld(const ColliderT& a, const ColliderT& b) const {
    if (!MayIgnore(entries_[a.slot_], entries_[b.slot_])) return false;
    return ignored_.contains(IgnoreKey(a, b));
  }
  void CountIgnore(uint64_t id, int change);
  static uint8_t IgnoreBit(uint64_t instanceId) {
    return static_cast<uint8_t>((instanceId * 0x9E3779B97F4A7C15ull) >> 59);
  }
  static bool MayIgnore(const Entry& x, const Entry& y) {
    return ((x.ignoreMask >> y.ignoreBit) & (y.ignoreMask >> x.ignoreBit) & 1u) != 0;
  }
  void MarkMoved(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.moved) return;
    e.moved = true;
    moved_.push_back(slot);
  }
  // Whether the collider the last search paired under this id is still in
  // its slot, unmoved.
  bool Stayed(uint32_t slot, uint32_t id) const {
    const Entry& e = entries_[slot];
    return e.collider && e.id == id && !e.moved;
  }
  // The components of the collider registered in `slot` (and of its body's
  // object) that hear a message of `hooks`.
  std::vector<Ref<Component>>& Receivers(uint32_t slot, uint16_t hooks);
  // The body a collider reports to, as BodyFor(bodyEpoch_) answers: the
  // one its entry holds while no body came or went since the last full
  // sync (which took every entry's from BodyFor at that epoch).
  BodyT* CurrentBody(uint32_t slot) const {
    const Entry& e = entries_[slot];
    return bodyEpoch_ == syncedBodyEpoch_ ? e.body : e.collider->BodyFor(bodyEpoch_);
  }
  // False only when no component of either side can hear this trigger
  // event (its object and its body's object carry none of `hooks`) or the
  // pair is gone: Dispatch then passes it over as delivery would, without
  // touching either collider. While bodies changed since the sync, true.
  bool MayBeHeard(const Event& ev, uint16_t hooks) const;
  using IgnorePair = IgnoredPairs::Key;
  static IgnorePair IgnoreKey(const ColliderT& a, const ColliderT& b);
  // Sorts a list that is mostly one ascending run in about linear time.
  void SortRuns(std::vector<Pair>& pairs);

  FreeSlots free_;
  std::vector<uint32_t> pending_;  // joined since the last sync: fields may have been set after OnEnable
  PairTracker<ColliderT> tracker_;
  std::vector<Pair> found_;
  std::vector<uint32_t> moved_;  // slots whose entry is `moved`
  // Set when the world changed in a way entries do not show (a cell size,
  // terrain data, bodies coming and going): the next search sees every pair.
  bool rescanAll_ = true;
  uint64_t pairRule_ = 0;  // the rule of the last search that had one
  std::vector<Pair> runCopy_;  // SortRuns' scratch: what is not in its longest run
  std::vector<Event> events_;
  // One buffer per dispatch depth; a deque, so a handler's own nested
  // dispatch adding a depth leaves the outer buffers where they are.
  std::deque<std::vector<Ref<Component>>> receivers_;
  std::vector<Ref<Component>> noReceivers_;  // stays empty
  size_t dispatchDepth_ = 0;
  std::vector<BodyT*> bodies_;
  IgnoredPairs ignored_;
  std::unordered_map<uint64_t, uint32_t> ignoring_;  // instance id -> entries of ignored_ naming it
  // Counts pairs added to ignored_: while it holds still, no pair the step
  // collected can have become ignored (the collection left them out).
  uint64_t ignoreInserts_ = 0;
  uint64_t stepIgnoreInserts_ = 0;
  uint32_t nextId_ = 1;
  uint32_t bodyEpoch_ = 1;
  uint32_t syncedBodyEpoch_ = 0;  // bodyEpoch_ at the last full sync
  int64_t syncedFrame_ = -1;
};

// ---- registry ----

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Add(ColliderT& c) {
  if (c.physicsId_ != 0) return;
  const uint32_t slot = free_.Acquire(entries_);
  Entry& e = entries_[slot];
  e.collider = &c;
  e.object = &c.gameObject();
  e.id = nextId_++;
  e.ignoreBit = IgnoreBit(c.GetInstanceID());
  e.ignoreMask = !ignoring_.empty() && ignoring_.contains(c.GetInstanceID()) ? ~uint32_t{0} : 0;
  e.poseStamp = c.transform().changeStamp() - 1;  // the slot's shape is the last collider's
  c.physicsId_ = e.id;
  c.slot_ = slot;
  derived().Joined(c, slot);
  Place(slot);
  pending_.push_back(slot);
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Remove(ColliderT& c) {
  if (c.physicsId_ == 0) return;
  const uint32_t slot = c.slot_;
  hash_.Remove(slot);
  tracker_.DropCollider(c.physicsId_);
  derived().Leaving(slot);
  std::erase(pending_, slot);
  Entry& e = entries_[slot];
  e.collider = nullptr;  // the shape keeps its storage for the next collider here
  e.object = nullptr;
  e.id = 0;
  e.body = nullptr;
  free_.Release(slot);
  c.physicsId_ = 0;
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Forget(ColliderT& c) {
  if (ignored_.empty()) return;
  if (c.physicsId_ != 0) MarkMoved(c.slot_);  // pairs it was kept from may come back
  const uint64_t id = c.GetInstanceID();
  ignored_.erase_if([&](const IgnorePair& key) {
    if (key.first != id && key.second != id) return false;
    CountIgnore(key.first, -1);
    CountIgnore(key.second, -1);
    return true;
  });
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::AddBody(BodyT& rb) {
  if (std::find(bodies_.begin(), bodies_.end(), &rb) == bodies_.end()) bodies_.push_back(&rb);
  ++bodyEpoch_;
  dirty_ = true;
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::RemoveBody(BodyT& rb) {
  std::erase(bodies_, &rb);
  ++bodyEpoch_;
  dirty_ = true;
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::SetCellSize(float size) {
  if (!(size > 0.0f)) {
    Log::Errorf("{}: cell size {} is not positive", Derived::kLogModule, size);
    return;
  }
  hash_.SetCellSize(size);
  dirty_ = true;
}

// ---- sync ----

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Place(uint32_t slot) {
  Entry& e = entries_[slot];
  const bool wasTrigger = e.trigger, wasDynamic = e.dynamic;
  const BodyT* wasBody = e.body;
  const Bounds bounds = derived().Snapshot(e);
  const bool querier = e.trigger || e.dynamic;
  // Most of a scene stands still: skip the grid when nothing it knows changed.
  const bool still = bounds == e.bounds && querier == e.querier && hash_.Contains(slot);
  if (!still || e.reshaped || e.trigger != wasTrigger || e.dynamic != wasDynamic || e.body != wasBody) MarkMoved(slot);
  e.reshaped = false;
  if (still) return;
  e.bounds = bounds;
  e.querier = querier;
  hash_.Place(slot, bounds, querier, e.id);
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::PlacePending() {
  for (uint32_t slot : pending_)
    if (entries_[slot].collider) Place(slot);
  pending_.clear();
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::SyncTransforms() {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot)
    if (entries_[slot].collider) Place(slot);
  pending_.clear();
  if (dirty_) rescanAll_ = true;
  dirty_ = false;
  syncedFrame_ = Time::frameCount;
  syncedBodyEpoch_ = bodyEpoch_;
}

// ---- the step ----

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Step(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Integrate(dt);
  SyncTransforms();
  // A handler's own step must not move the mark this step's events are read against.
  const uint64_t outerInserts = stepIgnoreInserts_;
  stepIgnoreInserts_ = ignoreInserts_;
  derived().FindPairs();
  events_.clear();
  tracker_.Advance(found_, events_);
  // Handlers may step, query or change the world; they work on the member
  // buffer while this step's events are delivered from a local one.
  std::vector<Event> events;
  events.swap(events_);
  Dispatch(events);
  stepIgnoreInserts_ = outerInserts;
  events.clear();
  if (events_.capacity() < events.capacity()) events_.swap(events);
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
auto PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::IgnoreKey(const ColliderT& a, const ColliderT& b) -> IgnorePair {
  const uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
  return x < y ? std::pair(x, y) : std::pair(y, x);
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
template <class Near, class Meet>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::CollectPairs(Near&& near, Meet&& meet,
                                                                        const uint64_t* rule) {
  const bool anyIgnored = !ignored_.empty();
  auto test = [&](uint32_t q, uint32_t o) {
    const Entry& eq = entries_[q];
    const Entry& eo = entries_[o];
    PairKind kind;
    if (eq.trigger || eo.trigger)
      kind = PairKind::Trigger;
    else if (eq.dynamic || eo.dynamic)
      kind = PairKind::Collision;
    else
      return;
    if (!near(eq, eo)) return;
    // Parts of one object or of one body do not meet each other.
    if (eq.object == eo.object) return;
    if (eq.body && eq.body == eo.body) return;
    if (anyIgnored && MayIgnore(eq, eo) && ignored_.contains(IgnoreKey(*eq.collider, *eo.collider))) return;
    if (!meet(eq, eo)) return;
    Pair p;
    p.kind = kind;
    if (eq.id < eo.id) {
      p.idA = eq.id, p.idB = eo.id, p.slotA = q, p.slotB = o;
    } else {
      p.idA = eo.id, p.idB = eq.id, p.slotA = o, p.slotB = q;
    }
    found_.push_back(p);
  };
  // The walk meets most pairs in order already (a big trigger meets its
  // stayers by slot, a reused slot or a small querier adds a short run); the
  // keys are unique, so any sort gives the same list.
  // Either walk gives the same pairs; the one over moved colliders pays
  // when most of the scene (or a big trigger) stood still.
  const bool keep = rule && !rescanAll_ && *rule == pairRule_ && hash_.MovedWalkIsCheaper(moved_);
  if (keep) {
    // Two colliders that did not move meet as they met last time (every
    // input of the walk and the tests is theirs), so only pairs with a moved
    // one are searched; the rest are the tracker's pairs of two that stayed
    // (what it dropped since, it dropped for a collider that moved or left).
    // Both lists are sorted and share no key: merged from the back.
    found_.clear();
    hash_.ForEachPairWithMoved(moved_, [this](uint32_t slot) { return entries_[slot].moved; }, test);
    SortRuns(found_);
    const std::vector<Pair>& last = tracker_.pairs();
    auto stayed = [this](const Pair& p) { return Stayed(p.slotA, p.idA) && Stayed(p.slotB, p.idB); };
    size_t kept = 0;
    for (const Pair& p : last) kept += stayed(p) ? 1 : 0;
    const size_t fresh = found_.size();
    found_.resize(fresh + kept);
    auto out = found_.end();
    auto right = found_.begin() + static_cast<std::ptrdiff_t>(fresh);
    for (auto left = last.end(); kept > 0;) {
      if (!stayed(*--left)) continue;
      while (right != found_.begin() && *left < *(right - 1)) *--out = *--right;
      *--out = *left;
      --kept;
    }
  } else {
    found_.clear();
    hash_.ForEachPair(test);
    SortRuns(found_);
  }
  if (rule) pairRule_ = *rule;
  rescanAll_ = false;
  for (uint32_t slot : moved_) entries_[slot].moved = false;
  moved_.clear();
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::SortRuns(std::vector<Pair>& pairs) {
  // The longest ascending run stays where the walk put it (a big trigger's
  // stayers); the rest, usually a few short runs of small queriers, is
  // sorted aside and merged in from the back.
  size_t best = 0, bestEnd = pairs.empty() ? 0 : 1;
  for (size_t start = 0, i = 1; i <= pairs.size(); ++i) {
    if (i < pairs.size() && !(pairs[i] < pairs[i - 1])) continue;
    if (i - start > bestEnd - best) {
      best = start;
      bestEnd = i;
    }
    start = i;
  }
  if (bestEnd - best == pairs.size()) return;
  const auto first = pairs.begin();
  const auto runBegin = first + static_cast<std::ptrdiff_t>(best);
  const auto runEnd = first + static_cast<std::ptrdiff_t>(bestEnd);
  runCopy_.assign(first, runBegin);
  runCopy_.insert(runCopy_.end(), runEnd, pairs.end());
  std::sort(runCopy_.begin(), runCopy_.end());
  // The run to the front (std::move may not write onto where it reads from).
  const auto left0 = best == 0 ? runEnd : std::move(runBegin, runEnd, first);
  auto out = pairs.end(), left = left0;
  auto right = runCopy_.end();
  while (right != runCopy_.begin()) {
    if (left != first && *(right - 1) < *(left - 1))
      *--out = *--left;
    else
      *--out = *--right;
  }
}

// ---- events ----

template <class Derived, class ColliderT, class BodyT, class EntryT>
bool PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::StillPaired(const Event& ev) const {
  // A collider leaves its slot (Remove) before it can be destroyed, and
  // serials are never reused: the slot holding the serial is the collider
  // standing where the pair was found.
  const Entry& a = entries_[ev.slotA];
  const Entry& b = entries_[ev.slotB];
  if (a.id != ev.idA || b.id != ev.idB) return false;
  return ignoreInserts_ == stepIgnoreInserts_ || !IgnoredInWorld(*a.collider, *b.collider);
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
bool PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::MayBeHeard(const Event& ev, uint16_t hooks) const {
  if (bodyEpoch_ != syncedBodyEpoch_) return true;
  const Entry& a = entries_[ev.slotA];
  const Entry& b = entries_[ev.slotB];
  if (a.id != ev.idA || b.id != ev.idB) return false;
  auto hears = [hooks](const Entry& e) {
    if (e.object->contactHooks() & hooks) return true;
    const GameObject* bodyObject = e.body ? &e.body->gameObject() : nullptr;
    return bodyObject && bodyObject != e.object && (bodyObject->contactHooks() & hooks);
  };
  return hears(a) || hears(b);
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
std::vector<Ref<Component>>& PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Receivers(uint32_t slot,
                                                                                            uint16_t hooks) {
  // A component that does not override the message would do nothing with it,
  // and an object without such a component is passed over whole: a trigger
  // full of stayers costs per stayer, not per component.
  // Collision messages (kAllHooks) go to every component.
  const bool filtered = hooks != kAllHooks;
  GameObject& go = *entries_[slot].object;
  // A body's own object hears about the colliders of its children too.
  // (attachedRigidbody, without finding this world again.)
  GameObject* bodyObject = nullptr;
  if (BodyT* rb = CurrentBody(slot); rb && &rb->gameObject() != &go) bodyObject = &rb->gameObject();
  auto hears = [&](const GameObject* from) { return from && (!filtered || (from->contactHooks() & hooks)); };
  if (!hears(&go) && !hears(bodyObject)) return noReceivers_;
  if (receivers_.size() <= dispatchDepth_) receivers_.resize(dispatchDepth_ + 1);
  auto& list = receivers_[dispatchDepth_];
  list.clear();
  auto add = [&](GameObject* from) {
    if (!hears(from)) return;
    for (Component* c : from->components())
      if (!filtered || (c->type().contactHooks & hooks)) list.emplace_back(c);
  };
  add(&go);
  add(bodyObject);
  return list;
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
template <class Send>
bool PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Deliver(const Event& ev, bool toA, Send&& send,
                                                                  uint16_t hooks) {
  auto& list = Receivers(toA ? ev.slotA : ev.slotB, hooks);
  if (list.empty()) return false;
  ++dispatchDepth_;
  bool ran = false;
  for (const Ref<Component>& ref : list) {
    // Only a handler can end the pair (destroy, disable, ignore), so it is
    // looked at again once one has run.
    if (ran && !StillPaired(ev)) break;
    if (Component* c = ref.get()) {
      send(*c);
      ran = true;
    }
  }
  --dispatchDepth_;
  return ran;
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::Dispatch(std::vector<Event>& events) {
  for (const Event& ev : events) {
    if (ev.kind == PairKind::Collision && ev.phase != ContactPhase::Enter) continue;
    // Most stays are heard by neither side (the despawn sphere's enemies,
    // still triggers among scenery): they cost two hook reads.
    if (ev.kind == PairKind::Trigger && !MayBeHeard(ev, Derived::TriggerHook(ev.phase))) continue;
    // The previous event's handlers may have ended this pair; after that,
    // only this event's own handlers can.
    bool handlerRan = true;
    for (bool toA : {true, false}) {
      if (handlerRan && !StillPaired(ev)) break;
      if (ev.kind == PairKind::Collision) {
        handlerRan = derived().SendCollision(ev, toA);
        continue;
      }
      // Standing, so the slot holds the pair's collider; entries_ may grow
      // under a handler, so the collider is taken, not the entry.
      ColliderT& other = ColliderIn(toA ? ev.slotB : ev.slotA);
      handlerRan = Deliver(ev, toA, [&](Component& c) { Derived::TriggerMessage(c, ev.phase, other); },
                           Derived::TriggerHook(ev.phase));
    }
  }
}

// ---- ignored pairs ----

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::IgnoreCollision(ColliderT& a, ColliderT& b, bool ignore) {
  if (&a == &b) return;
  // Their pair is searched again at the next step, whichever way it went.
  for (const ColliderT* c : {&a, &b})
    if (c->physicsId_ != 0) MarkMoved(c->slot_);
  const auto key = IgnoreKey(a, b);
  if (!ignore) {
    if (ignored_.erase(key)) {
      CountIgnore(key.first, -1);
      CountIgnore(key.second, -1);
    }
    return;
  }
  if (ignored_.insert(key)) {
    ++ignoreInserts_;
    CountIgnore(key.first, +1);
    CountIgnore(key.second, +1);
    if (a.physicsId_ != 0) entries_[a.slot_].ignoreMask |= uint32_t{1} << IgnoreBit(b.GetInstanceID());
    if (b.physicsId_ != 0) entries_[b.slot_].ignoreMask |= uint32_t{1} << IgnoreBit(a.GetInstanceID());
  }
  if (a.physicsId_ != 0 && b.physicsId_ != 0) tracker_.DropPair(a.physicsId_, b.physicsId_);
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
bool PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::IsIgnored(const ColliderT& a, const ColliderT& b) const {
  if (ignored_.empty()) return false;
  if (a.physicsId_ != 0 && b.physicsId_ != 0) return IgnoredInWorld(a, b);
  return ignored_.contains(IgnoreKey(a, b));
}

template <class Derived, class ColliderT, class BodyT, class EntryT>
void PhysicsWorldBase<Derived, ColliderT, BodyT, EntryT>::CountIgnore(uint64_t id, int change) {
  // A collider's ignore bits may stay set after its pairs went: they only
  // send the check to the set, which has the answer.
  if (change > 0) {
    ++ignoring_[id];
  } else if (auto it = ignoring_.find(id); it != ignoring_.end() && --it->second == 0) {
    ignoring_.erase(it);
  }
}

}  // namespace wildkin
