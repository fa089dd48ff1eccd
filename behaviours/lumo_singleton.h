#pragma once
// Generic single-instance base: T::Instance() is the live T of the loaded
// scenes, or a new one on an object of its own when there is none.

#include "platform/engine/component_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"

namespace wildkin::QuarrystoneLibrary::Utilities {

// The live T of the loaded scenes, or a new T on an object of its own. The
// engine has no hidden or unsaved objects; the object is only named after
// the type so it reads as made, not placed.
template <class T>
T* FindOrMakeInstance() {
  if (T* live = FindObjectOfType<T>()) return live;
  GameObject* holder = GameObject::Create(ComponentTypeName(typeid(T)));
  return holder->AddComponent<T>();
}

template <class T>
class LumoSingleton : public Component {
 public:
  static inline SingleInstance<T> _instance;

  static T* Instance() {
    if (!_instance) _instance = FindOrMakeInstance<T>();
    return _instance.get();
  }
};

}  // namespace wildkin::QuarrystoneLibrary::Utilities
