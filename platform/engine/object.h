#pragma once
// Base of everything the scene owns (game objects and components), and `Ref<T>`,
// the handle game code keeps to them: it reads as null once the target is
// destroyed, so "does it still exist" is simply `if (ref)`.

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <cstdint>
#include <vector>

namespace wildkin {

class Object;

// Generation-checked slots; a destroyed object's slot gets a new generation so
// every old handle to it reads as null.
class HandleTable {
 public:
  struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(const Handle&, const Handle&) = default;
  };

  static Handle Acquire(Object* object);
  static void Release(Handle handle);
  static Object* Resolve(Handle handle);  // below, once Object is complete
  static size_t LiveCount();

 private:
  // A slot holds its live object, or while it is free the generation it
  // hands out next, as (generation << 1) | 1: an object's address is even, so
  // the low bit tells the two apart. Resolving reads this one word and then
  // the object's own handle, which says whether it is still the one named;
  // 8 bytes a slot.
  static constexpr uintptr_t FreeWord(uint32_t generation) { return (uintptr_t{generation} << 1) | 1; }
  // Defined here so every Ref read inlines down to two dependent loads.
  static std::vector<uintptr_t>& Slots() {
    static std::vector<uintptr_t> slots(1, FreeWord(1));  // slot 0 stays unused
    return slots;
  }
  static std::vector<uint32_t>& FreeSlots();
};

class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleTable::Handle handle() const { return handle_; }
  // Unique while alive; stable for the object's lifetime.
  uint64_t GetInstanceID() const { return (uint64_t{handle_.generation} << 32) | handle_.slot; }

 protected:
  void AcquireHandle() { handle_ = HandleTable::Acquire(this); }
  void ReleaseHandle() {
    HandleTable::Release(handle_);
    handle_ = {};
  }

 private:
  HandleTable::Handle handle_{};
};

inline Object* HandleTable::Resolve(Handle handle) {
  const auto& slots = Slots();
  if (handle.slot >= slots.size()) return nullptr;
  const uintptr_t word = slots[handle.slot];
  if (word & 1) return nullptr;  // free
  Object* object = reinterpret_cast<Object*>(word);
  return object->handle().generation == handle.generation ? object : nullptr;
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : HandleTable::Handle{}) {}  // NOLINT
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return static_cast<T*>(HandleTable::Resolve(handle_)); }
  T* operator->() const {
    T* t = get();
    assert(t && "dereferencing a null or destroyed Ref");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  void Reset() { handle_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  HandleTable::Handle handle_{};
};

}  // namespace wildkin
