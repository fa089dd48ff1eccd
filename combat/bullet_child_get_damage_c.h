#pragma once
// A child hit volume of a multi-part attack: takes the damage its master
// rolled, so every part of the attack deals the same amount.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class BulletChildGetDamageC : public Component {
 public:
  Ref<GameObject> master;  // the attack object whose damage carrier rolled the damage

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("master", master);
  }
};

}  // namespace wildkin
