#pragma once
// The Applovin adapter: sets the SDK key, starts the SDK and preloads one
// interstitial.

#include <string>

#include "ads/ads_adapter.h"

namespace wildkin {

class ApplovinInit : public AdsAdapter {
 public:
  void initialize(const std::string& id);
  // The preloaded interstitial, if any (the core makes the same two calls).
  bool ShowInterstitial();
};

}  // namespace wildkin
