#pragma once
// Gives the player a fixed amount of experience when its object starts
// (a pickup or a scripted reward placed in the scene).

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class GainEXPC : public Component {
 public:
  int expGain = 20;
  Ref<GameObject> player;  // the object tagged "Player", found at start

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("expGain", expGain);
    v("player", player);
  }
};

}  // namespace wildkin
