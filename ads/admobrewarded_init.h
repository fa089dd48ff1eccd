#pragma once
// The Admob rewarded-video adapter: a new rewarded object per request, each
// with all its handlers, so the reward of a playing ad still arrives after the
// next one was requested.

#include <memory>
#include <string>

#include "ads/ads_adapter.h"
#include "platform/sdk/ads/admob_sdk.h"

namespace wildkin {

class AdmobrewardedInit : public AdsAdapter {
 public:
  std::unique_ptr<admob::RewardedAd> rewarded;  // the current object
  std::string adID;                             // the unit id given at configuration

  void initialize(const std::string& id);
  void Requestrewarded(const std::string& adUnitId);
  // True when a loaded ad was shown; otherwise a new request is made.
  bool ShowAdmob();
  // The core's reload: a new request when none is loaded (always, with the
  // test unit id, in test mode); the status becomes "called".
  void Loadreward();
};

}  // namespace wildkin
