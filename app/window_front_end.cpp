// A bare `wildkin` opens the window through the desktop front end when a
// display is set.

#include "app/window_front_end.h"

#include "frontend/play_runner.h"

namespace wildkin::app {

WindowAvailability WindowedFrontEnd() {
  if (PlayRunner::WindowAvailable()) return {true, {}};
  return {false, "no display is set (DISPLAY or WAYLAND_DISPLAY)"};
}

int RunWindowedFrontEnd() { return PlayRunner::Run(PlayOptions{}); }

}  // namespace wildkin::app
