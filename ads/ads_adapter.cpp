#include "ads/ads_adapter.h"

#include "ads/ads_sequence.h"

namespace wildkin {

bool AdsAdapter::TestAds() { return AdsSequence::instance && AdsSequence::instance->Test_Ads; }

void AdsAdapter::RaiseReward() {
  if (AdsSequence::instance) AdsSequence::instance->onRewardedVideoAdCompleted();
}

std::function<void()> AdsAdapter::RewardOnce() const {
  // Only touched on the main thread, inside the posted task.
  auto granted = std::make_shared<bool>(false);
  return OnMain<>([granted] {
    if (*granted) return;
    *granted = true;
    RaiseReward();
  });
}

}  // namespace wildkin
