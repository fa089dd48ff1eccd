#pragma once
// Moves its object back and forth along its own axes, reversing every
// `duration` seconds.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class UpDownObjectC : public Component {
 public:
  // Units per second along the own axes.
  float moveX = 0.0f;
  float moveY = 5.0f;
  float moveZ = 0.0f;
  float wait = 0.0f;      // seconds since the last reversal
  float duration = 1.0f;  // seconds between reversals

  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("moveX", moveX);
    v("moveY", moveY);
    v("moveZ", moveZ);
    v("wait", wait);
    v("duration", duration);
  }
};

}  // namespace wildkin
