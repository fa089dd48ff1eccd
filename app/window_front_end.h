#pragma once
// The seam between the command line and the windowed front end
// (frontend/): a bare `wildkin` opens the window when WindowedFrontEnd()
// says it can, else runs the start scene headless and says why.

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
