#pragma once
// Hands work from worker threads (web requests, simulated SDK callbacks) to the
// main thread. The engine drains the queue once per frame, before Update.

#include <functional>

namespace wildkin {

class MainThread {
 public:
  // Thread-safe.
  static void Post(std::function<void()> task);
  // Runs every task posted so far, in posting order; main thread only.
  // Returns the number run.
  static int Drain();
  // Drops pending tasks (engine shutdown, test isolation).
  static void Clear();
};

}  // namespace wildkin
