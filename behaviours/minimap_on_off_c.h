#pragma once
// The M key shows and hides the minimap camera.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class MinimapOnOffC : public Component {
 public:
  Ref<GameObject> minimapCam;

  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("minimapCam", minimapCam);
  }
};

}  // namespace wildkin
