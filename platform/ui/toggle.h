#pragma once
// An on/off switch; a tap flips it and tells its listeners the new value.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace wildkin {

struct Toggle : Selectable {
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Tells the listeners when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void Click() override;

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("isOn", isOn_);
  }

  static void Methods(MethodTable& t) { t.Add("Click", &Toggle::Click).Add("SetIsOn", &Toggle::SetIsOn); }

 private:
  bool isOn_ = true;
};

}  // namespace wildkin
