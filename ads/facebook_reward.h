#pragma once
// The Facebook rewarded-video adapter: a fresh rewarded object for every
// impression and for every show that finds none loaded; the earlier object
// is kept by the SDK until it ends, so a playing video still pays its reward.

#include <memory>
#include <string>

#include "ads/ads_adapter.h"
#include "platform/sdk/ads/facebook_sdk.h"

namespace wildkin {

class FacebookReward : public AdsAdapter {
 public:
  std::unique_ptr<facebook::RewardedVideoAd> rewardedVideoAd;
  bool isLoaded = false;  // the current object reported a loaded video
  std::string Unit_id;    // the placement id in use

  void initialize(const std::string& id);
  bool ShowReward();
  // The core's reload: a new object unless one is loaded; status "called".
  void Loadreward();

 private:
  int generation_ = 0;  // of the current object: events of older ones do not mark it loaded
};

}  // namespace wildkin
