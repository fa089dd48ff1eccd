#pragma once
// The app's own life. A quit asked for by the game (a quit button) ends the
// run through here: the listeners of `quitting` run first (the stores commit
// what they hold), then the loop that owns the process stops after the
// current frame. Main thread only.

#include "platform/engine/event.h"

namespace wildkin {

class Application {
 public:
  // Asks the run to end; a second request while quitting does nothing.
  static void Quit();
  static bool isQuitting() { return quitting_; }

  // Raised once per quit, before the loop stops.
  static inline Event<> quitting;

  // A new run (engine session, test) starts not quitting.
  static void ResetQuit() { quitting_ = false; }

 private:
  static inline bool quitting_ = false;
};

}  // namespace wildkin
