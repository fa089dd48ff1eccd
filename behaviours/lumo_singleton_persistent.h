#pragma once
// Generic single-instance base that lives across scene loads: the first T to
// wake keeps its object for good, any later one removes its own object.

#include "platform/engine/component_pool.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace wildkin::QuarrystoneLibrary::Utilities {

template <class T>
class LumoSingletonPersistent : public Component {
 public:
  static inline Ref<T> instance;

  static T* Instance() {
    if (!instance) {
      instance = FindObjectOfType<T>();
      if (!instance) {
        GameObject* holder = GameObject::Create(ComponentTypeName(typeid(T)));
        instance = holder->AddComponent<T>();
      }
    }
    return instance.get();
  }

  // A subclass that overrides this calls it first.
  void Awake() override {
    DontDestroyOnLoad(&gameObject());
    if (instance && instance.get() != this) {
      Destroy(&gameObject());
      return;
    }
    instance = static_cast<T*>(this);
  }
};

}  // namespace wildkin::QuarrystoneLibrary::Utilities
