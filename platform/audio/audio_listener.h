#pragma once
// The ears of the scene (usually on the main camera) and the global volume
// and pause that apply to every source.

#include "platform/engine/component.h"

namespace wildkin {

struct AudioListener : Component {
  // 0..1; values outside are clamped where they are applied.
  static inline float volume = 1.0f;
  // While true, sources keep their place and hold still.
  static inline bool pause = false;

  static float EffectiveVolume();
};

}  // namespace wildkin
