#pragma once
// Toggles the attack controller on the same object between normal and
// ray-cast aiming (key P), moving the follow camera's target to match.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class SwitchAimModeC : public Component {
 public:
  float targetHeightNormal = 1.6f;
  float targetHeightRayCast = 1.2f;

  void SwitchMode();

  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("targetHeightNormal", targetHeightNormal);
    v("targetHeightRayCast", targetHeightRayCast);
  }

  static void Methods(MethodTable& m) { m.Add("SwitchMode", &SwitchAimModeC::SwitchMode); }
};

}  // namespace wildkin
