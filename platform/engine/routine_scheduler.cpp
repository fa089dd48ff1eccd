/*
 * Keeps routines in reusable slots and resumes each when its wait is over. Start runs a routine at
 * once to its first wait; Tick then visits them in starting order. When a resume returns,
 * AfterResume destroys a finished or stopped routine or records its innermost wait. Destroy frees
 * the coroutine immediately but parks the slot in released_, and Tick removes it from order_
 * before making it reusable. Each owner heads a ring of its own slots, which StopAll walks.
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_time.h"

namespace wildkin {

// Owners of live routines must still exist here, since Destroy unlinks through them.
RoutineScheduler::~RoutineScheduler() {
  for (uint32_t slot = 0; slot < entries_.size(); ++slot)
    if (entries_[slot].live) Destroy(slot);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle top = routine.Release();
  if (!top) return {};
  const uint32_t slot = free_.Acquire(entries_);
  Entry& e = entries_[slot];
  e.top = top;
  e.leaf = &top.promise();
  e.wait = {};
  e.owner = owner;
  e.live = true;
  e.stopped = false;
  e.running = 0;
  ++live_;
  order_.push_back(slot);
  if (owner) LinkToOwner(slot);
  // Taken before Resume, which can grow entries_ and leave e dangling. If the routine finishes
  // without waiting, its generation has moved on and the caller gets an empty handle.
  const RoutineHandle handle{slot, e.generation};
  Resume(slot, top);
  return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(uint32_t slot, std::coroutine_handle<> h) {
  ++entries_[slot].running;
  h.resume();  // may start other routines: entries_ can grow, so index again below
  --entries_[slot].running;
  AfterResume(slot);
}

void RoutineScheduler::AfterResume(uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.running > 0) return;  // still executing further up the stack
  if (e.stopped || e.top.done()) {
    Destroy(slot);
    return;
  }
  // The innermost routine awaited by the chain is the one that waits.
  Routine::promise_type* p = &e.top.promise();
  while (p->wait.kind == WaitKind::Child && p->child) p = &p->child.promise();
  e.leaf = p;
  e.wait = p->wait;
}

void RoutineScheduler::Destroy(uint32_t slot) {
  Entry& e = entries_[slot];
  if (!e.live) return;
  e.live = false;
  // Taken out now and destroyed last: destroying runs the destructors of the routine's locals,
  // which may call back into the scheduler and must find this slot already closed.
  Routine::Handle top = std::exchange(e.top, nullptr);
  e.leaf = nullptr;
  if (e.owner) UnlinkFromOwner(slot);
  e.owner = nullptr;
  if (++e.generation == 0) e.generation = 1;
  --live_;
  // Not reusable yet: order_ still lists the slot, and a new routine placed there would be listed
  // twice.
  released_.push_back(slot);
  if (top) top.destroy();  // destroys awaited child routines with it
}

void RoutineScheduler::LinkToOwner(uint32_t slot) {
  Entry& e = entries_[slot];
  uint32_t& first = e.owner->firstRoutine_;
  if (first == Component::kNoRoutine) {
    first = slot;
    e.ownerPrev = e.ownerNext = slot;
    return;
  }
  // The first entry's ownerPrev is the last one, so appending needs no walk: adding 7 to the ring
  // 3, 5 gives 3, 5, 7 and back to 3.
  const uint32_t last = entries_[first].ownerPrev;
  e.ownerPrev = last;
  e.ownerNext = first;
  entries_[last].ownerNext = slot;
  entries_[first].ownerPrev = slot;
}

void RoutineScheduler::UnlinkFromOwner(uint32_t slot) {
  Entry& e = entries_[slot];
  uint32_t& first = e.owner->firstRoutine_;
  if (e.ownerNext == slot) {
    first = Component::kNoRoutine;
    return;
  }
  entries_[e.ownerPrev].ownerNext = e.ownerNext;
  entries_[e.ownerNext].ownerPrev = e.ownerPrev;
  if (first == slot) first = e.ownerNext;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  Entry& e = entries_[handle.slot];
  // A routine stopped from within its own run is only marked, because a coroutine may be destroyed
  // only while suspended; AfterResume destroys it once control returns.
  e.stopped = true;
  if (e.running == 0) Destroy(handle.slot);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->firstRoutine_ == Component::kNoRoutine) return;
  // Stopping unlinks, so the ring is read whole first.
  std::vector<uint32_t> slots;
  uint32_t slot = owner->firstRoutine_;
  do {
    slots.push_back(slot);
    slot = entries_[slot].ownerNext;
  } while (slot != owner->firstRoutine_);
  // Stopping one routine may end another in the list; Stop then ignores that slot, as it is no
  // longer live.
  for (uint32_t s : slots) Stop({s, entries_[s].generation});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle || handle.slot >= entries_.size()) return false;
  const Entry& e = entries_[handle.slot];
  return e.live && !e.stopped && e.generation == handle.generation;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  if (e.wait.frame >= Time::frameCount) return false;  // never in the frame the wait began
  switch (e.wait.kind) {
    case WaitKind::None:
    case WaitKind::Frame: return true;
    case WaitKind::Seconds: return Time::timeAsDouble >= e.wait.until;
    case WaitKind::Realtime: return Time::realtimeSinceStartup >= e.wait.until;
    case WaitKind::Until: return !e.leaf->predicate || e.leaf->predicate();
    // An awaited child resumes its parent through its final suspend, not through Tick.
    case WaitKind::Child: return false;
  }
  return false;
}

void RoutineScheduler::Tick() {
  const size_t count = order_.size();  // routines started during the pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    const uint32_t slot = order_[i];
    Entry& e = entries_[slot];
    if (!e.live || e.stopped || e.running > 0 || !Ready(e)) continue;
    Routine::promise_type* leaf = e.leaf;
    // Cleared before resuming, because the coroutine stores its next wait while it runs.
    leaf->wait = {};
    leaf->predicate = nullptr;
    Resume(slot, Routine::Handle::from_promise(*leaf));
  }
  if (!released_.empty()) {
    // Marking slots lets a single pass clean order_, without searching released_ for each entry.
    std::vector<uint8_t> gone(entries_.size(), 0);
    for (uint32_t slot : released_) gone[slot] = 1;
    std::erase_if(order_, [&](uint32_t slot) { return gone[slot] != 0; });
    free_.Release(released_);
    released_.clear();
  }
}

}  // namespace wildkin
