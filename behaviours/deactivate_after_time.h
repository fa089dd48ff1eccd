#pragma once
// Switches its object off once, a set time after the component starts.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace wildkin {

class DeactivateAfterTime : public Component {
 public:
  float DeactiveTime = 5.0f;  // seconds

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("DeactiveTime", DeactiveTime);
  }

 private:
  Routine Countdown();
};

}  // namespace wildkin
