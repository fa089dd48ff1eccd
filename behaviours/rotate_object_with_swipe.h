#pragma once
// Turns its object by the pointer while the secondary button is held, and
// slowly about its own up axis otherwise, once per physics step.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class RotateObjectWithSwipe : public Component {
 public:
  static constexpr int kTurnButton = 1;  // the secondary pointer button

  float horizontalSpeed = 1.0f;  // degrees per unit of "Mouse X"
  float verticalSpeed = 1.0f;    // degrees per unit of "Mouse Y"
  float rotationSpeed = 0.25f;   // idle degrees per physics step

  void FixedUpdate() override;

  template <class V>
  void Reflect(V& v) {
    v("horizontalSpeed", horizontalSpeed);
    v("verticalSpeed", verticalSpeed);
    v("rotationSpeed", rotationSpeed);
  }
};

}  // namespace wildkin
