#pragma once
// The Facebook interstitial adapter: a fresh interstitial object for every
// impression and for every show that finds none loaded.

#include <memory>
#include <string>

#include "ads/ads_adapter.h"
#include "platform/sdk/ads/facebook_sdk.h"

namespace wildkin {

class FacebookInit : public AdsAdapter {
 public:
  std::unique_ptr<facebook::InterstitialAd> interstitialAd;
  bool isLoaded = false;  // the current object reported a loaded ad
  std::string Unit_id;    // the placement id in use

  void Init_Fb(const std::string& id);
  bool ShowInterstitial();

 private:
  int generation_ = 0;  // of the current object: events of older ones do not mark it loaded
};

}  // namespace wildkin
