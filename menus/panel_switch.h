#pragma once
// Opens and closes one panel from a button (the collections panel, the game
// mode choice), where no screen controller owns the panel.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class PanelSwitch : public Component {
 public:
  Ref<GameObject> panel;

  void Open();
  void Close();

  template <class V>
  void Reflect(V& v) {
    v("panel", panel);
  }

  static void Methods(MethodTable& m) { m.Add("Open", &PanelSwitch::Open).Add("Close", &PanelSwitch::Close); }
};

}  // namespace wildkin
