#include "platform/engine/object.h"

namespace wildkin {

std::vector<uint32_t>& HandleTable::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

HandleTable::Handle HandleTable::Acquire(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void HandleTable::Release(Handle handle) {
  auto& slots = Slots();
  if (handle.generation == 0 || handle.slot >= slots.size()) return;
  Slot& s = slots[handle.slot];
  if (s.generation != handle.generation) return;
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  FreeSlots().push_back(handle.slot);
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeSlots().size(); }

}  // namespace wildkin
