#pragma once
// A reference to another object's Transform that reads as null once that
// object is destroyed (a Transform is not itself a handle-carrying object).

#include "platform/engine/game_object.h"

namespace wildkin {

class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(std::nullptr_t) {}                                          // NOLINT(google-explicit-constructor)
  TransformRef(Transform* t) : object_(t ? &t->gameObject() : nullptr) {}  // NOLINT(google-explicit-constructor)
  TransformRef(Transform& t) : object_(&t.gameObject()) {}                 // NOLINT(google-explicit-constructor)

  Transform* get() const {
    GameObject* go = object_.get();
    return go ? &go->transform() : nullptr;
  }
  Transform* operator->() const {
    Transform* t = get();
    assert(t && "dereferencing a null or destroyed TransformRef");
    return t;
  }
  Transform& operator*() const { return *operator->(); }
  explicit operator bool() const { return static_cast<bool>(object_); }
  GameObject* gameObject() const { return object_.get(); }
  void Reset() { object_.Reset(); }
  friend bool operator==(const TransformRef& a, const TransformRef& b) { return a.get() == b.get(); }

 private:
  Ref<GameObject> object_;
};

}  // namespace wildkin
