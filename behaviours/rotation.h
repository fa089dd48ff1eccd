#pragma once
// Spins its object about its own axes, reversing (or, the first time with
// isbool clear, tripling) the speed after each swing of `temp` seconds.

#include <glm/glm.hpp>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class Rotation : public Component {
 public:
  glm::vec3 rotationSpeed{0.0f};  // degrees per second about the own x, y, z axes
  bool isbool = true;
  float time = 10.0f;  // seconds left in the current swing
  float temp = 0.0f;   // length of one swing; `time` at the start

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("rotationSpeed", rotationSpeed);
    v("isbool", isbool);
    v("time", time);
    v("temp", temp);
  }
};

}  // namespace wildkin
