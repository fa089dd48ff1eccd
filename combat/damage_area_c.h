#pragma once
// A static trigger volume that hurts the player once each time it enters.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class DamageAreaC : public Component {
 public:
  int damage = 50;

  void OnTriggerEnter(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("damage", damage);
  }
};

}  // namespace wildkin
