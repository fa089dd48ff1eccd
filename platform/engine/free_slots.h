#pragma once
// The free list of a slot table (a vector of entries addressed by index):
// a freed slot is handed out again, the last freed first, before the table
// grows. Shared by the routine scheduler and the physics worlds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wildkin {

class FreeSlots {
 public:
  // A free slot of `entries`, or a new default entry at its end.
  template <class Entries>
  uint32_t Acquire(Entries& entries) {
    if (!free_.empty()) {
      const uint32_t slot = free_.back();
      free_.pop_back();
      return slot;
    }
    entries.emplace_back();
    return static_cast<uint32_t>(entries.size() - 1);
  }
  void Release(uint32_t slot) { free_.push_back(slot); }
  void Release(const std::vector<uint32_t>& slots) { free_.insert(free_.end(), slots.begin(), slots.end()); }
  size_t size() const { return free_.size(); }

 private:
  std::vector<uint32_t> free_;
};

}  // namespace wildkin
