#pragma once
// The Vungle rewarded adapter: it only keeps its ids; the core never asks it
// to show, so its loaded status stays "Failed".

#include "ads/vungle_ads.h"

namespace wildkin {

// Same ids and fields as the interstitial one.
class VungleRewarded_Ads : public Vungle_Ads {};

}  // namespace wildkin
