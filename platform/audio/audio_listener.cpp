/*
 * Supplies the global gain for sources, reading NaN, which std::clamp would pass through, as
 * silence.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace wildkin {

float AudioListener::EffectiveVolume() {
  const float v = volume;
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace wildkin
