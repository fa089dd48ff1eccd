#pragma once
// Keeps its object over the object tagged "Player" (same x and z, the
// player's height plus `height`), so what it carries - the game scene's
// spawn system with its despawn sphere - travels with whichever animal is
// playing. While no object carries the tag (the player taken out of play) it
// stays where it was.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class StayNearPlayer : public Component {
 public:
  float height = 0.0f;  // units above the player

  void LateUpdate() override;

  template <class V>
  void Reflect(V& v) {
    v("height", height);
  }
};

}  // namespace wildkin
