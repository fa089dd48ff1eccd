// A bare `wildkin`: the game as a player starts it — the window when there
// is one, else the start scene headless, saying which and why.

#include <iostream>

#include "app/commands.h"
#include "app/common_options.h"
#include "app/window_front_end.h"
#include "platform/automation/headless_runner.h"

namespace wildkin::app {

int RunDefaultStart() {
  const WindowAvailability window = WindowedFrontEnd();
  if (window.available) return RunWindowedFrontEnd();
  const HeadlessOptions options;
  std::cout << "wildkin: " << window.reason << "; running the start scene headless for " << options.seconds
            << " s (see 'wildkin --help')\n";
  if (auto error = ApplyContent({})) return UsageError(*error);
  return HeadlessRunner::Run(options);
}

}  // namespace wildkin::app
