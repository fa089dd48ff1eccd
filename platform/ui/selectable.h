#pragma once
// Base of the widgets a tap acts on (Button, Toggle, InputField). A tap that
// lands on one calls Click (see EventSystem); the front end greys it out when
// it is not interactable.

#include "platform/engine/component.h"

namespace wildkin {

struct Selectable : Component {
  bool interactable = true;

  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // What a tap does; nothing unless IsInteractable.
  virtual void Click() {}

  template <class V>
  void Reflect(V& v) {
    v("interactable", interactable);
  }
};

}  // namespace wildkin
