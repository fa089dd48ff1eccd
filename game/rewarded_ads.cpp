/*
 * Forwards static requests to the installed service, checking the pointer before each call.
 */
#include "game/rewarded_ads.h"

namespace wildkin {

bool RewardedAds::Request(int placement) {
  if (!service) return false;
  service->ShowRewardedAds(placement);
  return true;
}

bool RewardedAds::Ready() { return service && service->IsRewardedReady(); }

}  // namespace wildkin
