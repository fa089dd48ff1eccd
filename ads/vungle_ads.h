#pragma once
// The Vungle interstitial adapter: it only keeps its ids; the core never asks
// it to show.

#include <string>

#include "ads/ads_adapter.h"

namespace wildkin {

class Vungle_Ads : public AdsAdapter {
 public:
  Vungle_Ads();

  std::string appID;
  std::string placementID;  // never set
  std::string placementID1;
  std::string placementID2;
  bool adInited = false;  // never set
};

}  // namespace wildkin
