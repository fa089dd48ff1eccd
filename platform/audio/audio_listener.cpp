#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

namespace wildkin {

float AudioListener::EffectiveVolume() { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace wildkin
