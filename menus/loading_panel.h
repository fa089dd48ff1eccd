#pragma once
// An overlay that hides the first moments of a scene: it sets game time to
// normal speed when it starts and removes itself a few seconds later.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class loadingPanel : public Component {
 public:
  static constexpr float kLifeSeconds = 7.0f;

  void Start() override;

  template <class V>
  void Reflect(V&) {}
};

}  // namespace wildkin
