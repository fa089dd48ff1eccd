#pragma once
// The ears of the scene (usually on the main camera) and the global volume
// and pause that apply to every source.

#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"

namespace wildkin {

struct AudioListener : Component {
  // Owned by the running engine, so each engine starts at full volume, unpaused.
  // 0..1; values outside are clamped where they are applied.
  static inline EngineOwned<float> volume = 1.0f;
  // While true, sources keep their place and hold still.
  static inline EngineOwned<bool> pause = false;

  static float EffectiveVolume();
};

}  // namespace wildkin
