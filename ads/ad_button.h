#pragma once
// The click wiring shared by the ad buttons: a listener added to the button on
// the same object while the component is enabled, removed when it is disabled,
// so a button enabled any number of times still makes one request per tap.

#include "platform/engine/component.h"
#include "platform/ui/button.h"

namespace wildkin {

template <class T>
ListenerId AddClick(T& component) {
  auto* button = component.template GetComponent<Button>();
  if (!button) return 0;
  return button->onClick.AddListener([&component] { component.OnButtonClick(); });
}

template <class T>
void RemoveClick(T& component, ListenerId& listener) {
  if (auto* button = component.template GetComponent<Button>(); button && listener != 0)
    button->onClick.RemoveListener(listener);
  listener = 0;
}

}  // namespace wildkin
