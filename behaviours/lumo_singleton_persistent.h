#pragma once
// Generic single-instance base that lives across scene loads: the first T to
// wake keeps its object for good, any later one removes its own object.

#include "behaviours/lumo_singleton.h"

namespace wildkin::QuarrystoneLibrary::Utilities {

template <class T>
class LumoSingletonPersistent : public Component {
 public:
  static inline SingleInstance<T> instance;

  static T* Instance() {
    if (!instance) instance = FindOrMakeInstance<T>();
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
