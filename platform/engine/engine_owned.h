#pragma once
// Values the running engine owns on behalf of game classes. A class declares
//
//   static inline EngineOwned<bool> freezeAll = false;  // a world-wide value
//   static inline SingleInstance<QuestManager> ins;     // its published instance
//
// and reads and writes the member like the plain static it replaces, but the
// value lives in the engine: every new engine starts from the initial value,
// so nothing carries over from one engine (or test) to the next. With no
// engine running the value lives in the declaration itself.

#include <cstdint>
#include <cstddef>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace wildkin {

template <class T>
class EngineOwned {
 public:
  EngineOwned() = default;
  EngineOwned(T initial) : initial_(initial), fallback_(std::move(initial)) {}  // NOLINT: reads like the static it replaces
  EngineOwned(const EngineOwned&) = delete;
  EngineOwned& operator=(const EngineOwned&) = delete;

  T& value() const {
    if (!Engine::HasCurrent()) return fallback_;
    const Engine& engine = Engine::Current();
    // The look-up is cached per engine: hot loops read world flags.
    if (cachedSerial_ != engine.serial()) {
      cached_ = &Engine::Current().Owned<T>(this, initial_);
      cachedSerial_ = engine.serial();
    }
    return *cached_;
  }
  operator T&() const { return value(); }  // NOLINT(google-explicit-constructor)
  EngineOwned& operator=(const T& v) {
    value() = v;
    return *this;
  }
  T* operator->() const { return &value(); }
  template <class I>
    requires requires(T& t, I i) { t[i]; }
  decltype(auto) operator[](I i) const {
    return value()[i];
  }
  // A container value reads like the container (indexing, range for).
  auto begin() const
    requires requires(T& t) { t.begin(); }
  {
    return value().begin();
  }
  auto end() const
    requires requires(T& t) { t.end(); }
  {
    return value().end();
  }

 private:
  T initial_{};
  mutable T fallback_{};
  mutable std::uint64_t cachedSerial_ = 0;
  mutable T* cached_ = nullptr;
};

// The one instance of T a class publishes (its `ins`), held by the engine as
// a Ref: null once the instance is destroyed, and null in every new engine.
template <class T>
class SingleInstance {
 public:
  T* get() const { return slot_.value().get(); }
  T* operator->() const { return slot_.value().operator->(); }
  T& operator*() const { return *slot_.value(); }
  explicit operator bool() const { return get() != nullptr; }
  operator Ref<T>() const { return slot_.value(); }  // NOLINT(google-explicit-constructor)

  SingleInstance& operator=(T* t) {
    slot_ = Ref<T>(t);
    return *this;
  }
  SingleInstance& operator=(const Ref<T>& r) {
    slot_ = r;
    return *this;
  }
  SingleInstance& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  void Reset() { slot_ = Ref<T>(); }

  friend bool operator==(const SingleInstance& a, const T* b) { return a.get() == b; }
  friend bool operator==(const SingleInstance& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  EngineOwned<Ref<T>> slot_;
};

}  // namespace wildkin
