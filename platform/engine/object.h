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
  static Object* Resolve(Handle handle) {
    auto& slots = Slots();
    if (handle.generation == 0 || handle.slot >= slots.size()) return nullptr;
    const Slot& s = slots[handle.slot];
    return s.generation == handle.generation ? s.object : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  // Defined here so every Ref read inlines down to one indexed load.
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays unused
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
