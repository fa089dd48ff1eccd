#pragma once
// Owns the coroutine frames of running routines and resumes each one whose
// wait is over, once per frame, in the order they were started.

#include <cstdint>
#include <vector>

#include "platform/engine/free_slots.h"
#include "platform/engine/routine.h"

namespace wildkin {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait. Returns a null handle when
  // it finished without waiting.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(Component* owner);
  bool IsRunning(RoutineHandle handle) const;

  // Frame step 5.
  void Tick();

  size_t size() const { return live_; }

 private:
  struct Entry {
    Routine::Handle top;
    Routine::promise_type* leaf = nullptr;
    WaitState wait;
    Component* owner = nullptr;
    // The owner's routines form a ring in start order (Component::firstRoutine_
    // is the oldest), so a component carries one index instead of a list.
    uint32_t ownerPrev = 0;
    uint32_t ownerNext = 0;
    uint32_t generation = 1;
    bool live = false;
    bool stopped = false;
    int running = 0;  // resumptions in progress (a routine may start others)
  };

  void Resume(uint32_t slot, std::coroutine_handle<> h);
  void AfterResume(uint32_t slot);
  void Destroy(uint32_t slot);
  bool Ready(const Entry& e) const;
  void LinkToOwner(uint32_t slot);
  void UnlinkFromOwner(uint32_t slot);

  std::vector<Entry> entries_;
  std::vector<uint32_t> order_;     // slots in start order
  FreeSlots free_;                  // reusable slots
  std::vector<uint32_t> released_;  // freed since the last compaction of order_
  size_t live_ = 0;
};

}  // namespace wildkin
