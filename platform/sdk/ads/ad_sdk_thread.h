#pragma once
// The one thread on which the simulated ad SDKs deliver their events, as real
// ad SDKs do on threads of their own. Work is run in due-time order.

#include <functional>

namespace wildkin {

class AdSdkThread {
 public:
  // Runs `task` on the SDK thread after `delaySeconds` (0: as soon as it can).
  // Thread-safe; the thread starts on first use.
  static void Schedule(double delaySeconds, std::function<void()> task);
  // Blocks until nothing is due within `horizonSeconds` and no task runs, or
  // `timeoutSeconds` passed; true when idle (tests).
  static bool WaitIdle(double horizonSeconds = 0.0, double timeoutSeconds = 5.0);
  // Drops pending work and joins the thread (test isolation, shutdown).
  static void Stop();
};

}  // namespace wildkin
