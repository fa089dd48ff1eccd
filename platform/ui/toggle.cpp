/*
 * Changes the switch's value and notifies listeners of real changes.
 */
#include "platform/ui/toggle.h"

namespace wildkin {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  // Stored before Invoke, so a listener reading isOn sees the new value.
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Toggle::Click() {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace wildkin
