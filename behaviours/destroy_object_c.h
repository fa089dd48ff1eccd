#pragma once
// Removes its object after a time: a carcass first drops away under gravity,
// an object with a destruction effect shows the effect and loses its box
// collider before it goes. While the component is switched off (a carcass
// being eaten) the `duration` countdown holds.

#include <memory>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace wildkin {

class DestroyObjectC : public Component {
 public:
  static constexpr float kEffectColliderDelay = 3.0f;  // seconds after the start
  static constexpr float kEffectRemoveDelay = 3.0f;    // seconds after the collider goes
  static constexpr float kCarcassFallTime = 5.0f;      // seconds falling before removal

  float duration = 0.0f;  // seconds
  std::shared_ptr<const Template> DestroyEffect;  // optional

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
    v("DestroyEffect", DestroyEffect);
  }

 private:
  Routine Remove();
  // Waits until `seconds` of game time have passed with the component enabled.
  Routine CountEnabledTime(float seconds);
};

}  // namespace wildkin
