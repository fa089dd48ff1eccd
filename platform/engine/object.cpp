/*
 * Hands out generation-numbered slots and takes them back. Acquire reuses the most recently freed
 * slot before growing the table, and Release stores the next generation in the slot, so handles to
 * the previous object stop matching.
 */
#include "platform/engine/object.h"

#include <cassert>

namespace wildkin {

std::vector<uint32_t>& HandleTable::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

HandleTable::Handle HandleTable::Acquire(Object* object) {
  static_assert(alignof(Object) >= 2, "a slot tells objects from free words by the low bit");
  assert(object && "a handle names an object");
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back(FreeWord(1));
  }
  // Read before the address overwrites the free word that holds it.
  const auto generation = static_cast<uint32_t>(slots[index] >> 1);
  slots[index] = reinterpret_cast<uintptr_t>(object);
  return {index, generation};
}

void HandleTable::Release(Handle handle) {
  auto& slots = Slots();
  if (handle.generation == 0 || handle.slot >= slots.size()) return;
  uintptr_t& word = slots[handle.slot];
  if (word & 1) return;  // free already
  // A live slot's word is its object's address.
  const auto* object = reinterpret_cast<const Object*>(word);  // NOLINT(performance-no-int-to-ptr)
  // A stale handle must not free the slot's new occupant. This reads the object, so release must
  // come before its handle is cleared.
  if (object->handle().generation != handle.generation) return;
  const uint32_t next = handle.generation + 1;
  // Generation 0 marks a null handle, so the counter wraps to 1.
  word = FreeWord(next == 0 ? 1 : next);
  FreeSlots().push_back(handle.slot);
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeSlots().size(); }

}  // namespace wildkin
