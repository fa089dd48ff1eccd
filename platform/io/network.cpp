#include "platform/io/network.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace wildkin {
namespace {

// -1 no override, 0 offline, 1 online.
std::atomic<int> overrideState{-1};

}  // namespace

bool Network::IsReachable() {
  int forced = overrideState.load();
  if (forced >= 0) return forced == 1;
  // Read on each call so a test or a launcher script can change it at run time.
  const char* offline = std::getenv("WILDKIN_OFFLINE");
  return !(offline && std::strcmp(offline, "1") == 0);
}

void Network::SetOverride(std::optional<bool> reachable) {
  overrideState.store(reachable ? (*reachable ? 1 : 0) : -1);
}

}  // namespace wildkin
