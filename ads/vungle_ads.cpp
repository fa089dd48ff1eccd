/*
 * Copies its ids from the current settings once, at construction, so later changes there do not
 * reach it.
 */
#include "ads/vungle_ads.h"

#include "ads/ad_settings.h"

namespace wildkin {

Vungle_Ads::Vungle_Ads() {
  const AdSettings& s = AdSettings::Current();
  appID = s.vungleAppID;
  placementID1 = s.vunglePlacementID1;
  placementID2 = s.vunglePlacementID2;
}

}  // namespace wildkin
