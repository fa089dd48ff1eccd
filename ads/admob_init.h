#pragma once
// The Admob interstitial adapter: one interstitial object, made at
// configuration and loaded again in place after each show.

#include <memory>
#include <string>

#include "ads/ads_adapter.h"
#include "platform/sdk/ads/admob_sdk.h"

namespace wildkin {

class AdmobInit : public AdsAdapter {
 public:
  std::unique_ptr<admob::InterstitialAd> interstitial;

  void RequestInterstitial(const std::string& adUnitId);
  void initialize(const std::string& id) { RequestInterstitial(id); }
  // True when a loaded ad was shown; otherwise the object loads again.
  bool ShowAdmob();

 private:
  void Load();
};

}  // namespace wildkin
