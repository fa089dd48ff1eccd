#pragma once
// Generic single-instance base: T::Instance() is the live T of the loaded
// scenes, or a new one on an object of its own when there is none.

#include "platform/engine/component_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace wildkin::QuarrystoneLibrary::Utilities {

template <class T>
class LumoSingleton : public Component {
 public:
  static inline Ref<T> _instance;

  static T* Instance() {
    if (!_instance) {
      _instance = FindObjectOfType<T>();
      if (!_instance) {
        // The engine has no hidden or unsaved objects; the object is only
        // named after the type so it reads as made, not placed.
        GameObject* holder = GameObject::Create(ComponentTypeName(typeid(T)));
        _instance = holder->AddComponent<T>();
      }
    }
    return _instance.get();
  }
};

}  // namespace wildkin::QuarrystoneLibrary::Utilities
