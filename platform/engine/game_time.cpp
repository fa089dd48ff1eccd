/*
 * Puts the shared clock back to its starting values, matching the header's initialisers, with the
 * time scale at normal speed.
 */
#include "platform/engine/game_time.h"

namespace wildkin {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 1.0f / 3.0f;
  time = unscaledTime = fixedTime = 0.0f;
  timeAsDouble = realtimeSinceStartup = 0.0;
  timeScale = 1.0f;
  frameCount = 0;
  inFixedStep = false;
}

}  // namespace wildkin
