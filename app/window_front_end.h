#pragma once
// The seam between the command line and a windowed front end. A build with
// a front end (frontend/) provides these in its own file in place of
// app/window_front_end.cpp; a bare `wildkin` then opens the window when
// WindowedFrontEnd() says it can.

#include <string>

namespace wildkin::app {

struct WindowAvailability {
  bool available = false;
  std::string reason;  // why not, as the player reads it ("no display")
};

// Whether the game can open its window now.
WindowAvailability WindowedFrontEnd();
// Plays in the window; the exit code. Only called when available.
int RunWindowedFrontEnd();

}  // namespace wildkin::app
