#pragma once
// Shows a panel when its scene starts, as long as a progress key is still 0:
// the main menu asks a new player's name on arrival, until the first name is
// saved ("Started").

#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class FirstStartPanel : public Component {
 public:
  Ref<GameObject> panel;
  std::string key = "Started";  // progress key that is 0 until the first start is over

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("panel", panel);
    v("key", key);
  }
};

}  // namespace wildkin
