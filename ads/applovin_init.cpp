/*
 * Starts the SDK in a fixed order, key first and preload last, and later shows an interstitial
 * only if the SDK says it holds one.
 */
#include "ads/applovin_init.h"

#include "ads/ads_sequence.h"
#include "platform/engine/game_object.h"
#include "platform/sdk/ads/applovin_sdk.h"

namespace wildkin {

void ApplovinInit::initialize(const std::string& id) {
  ApplovinSdk::SetSdkKey(id);
  ApplovinSdk::InitializeSdk();
  // Without a live controller no listener is set.
  if (AdsSequence::instance) ApplovinSdk::SetEventListener(AdsSequence::instance->gameObject().name());
  ApplovinSdk::PreloadInterstitial();
}

bool ApplovinInit::ShowInterstitial() {
  if (!ApplovinSdk::HasPreloadedInterstitial()) return false;
  ApplovinSdk::ShowPreloadedInterstitial();
  return true;
}

}  // namespace wildkin
