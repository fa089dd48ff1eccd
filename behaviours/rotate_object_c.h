#pragma once
// Spins its object about its own axes at a steady rate.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class RotateObjectC : public Component {
 public:
  // Degrees per second about the own axes.
  float rotateX = 0.0f;
  float rotateY = 5.0f;
  float rotateZ = 0.0f;

  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("rotateX", rotateX);
    v("rotateY", rotateY);
    v("rotateZ", rotateZ);
  }
};

}  // namespace wildkin
