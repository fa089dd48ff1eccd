// This build has no windowed front end: a bare `wildkin` always runs the
// game headless. A front end replaces this file.

#include "app/window_front_end.h"

#include "app/cli.h"

namespace wildkin::app {

WindowAvailability WindowedFrontEnd() { return {false, "this build has no window front end"}; }

int RunWindowedFrontEnd() { return kExitFailed; }

}  // namespace wildkin::app
