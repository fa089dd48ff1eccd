#pragma once
// Whether the game should treat the network as reachable.

#include <optional>

namespace wildkin {

// No probing is done: a desktop is assumed online, and a request that fails
// reports its own error. Offline play is chosen explicitly, by SetOverride or
// by the environment variable WILDKIN_OFFLINE=1; an override set in code wins
// over the environment. Thread-safe.
class Network {
 public:
  static bool IsReachable();
  // nullopt returns to the default (environment, then reachable).
  static void SetOverride(std::optional<bool> reachable);
};

}  // namespace wildkin
