#pragma once
// Destroys its object a set time after it starts; 0 keeps it.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class SelfDestruct : public Component {
 public:
  float selfdestruct_in = 4.0f;  // seconds; 0 = never

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("selfdestruct_in", selfdestruct_in);
  }
};

}  // namespace wildkin
