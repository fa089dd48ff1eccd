/*
 * Init_Fb replaces the interstitial object, wires its events and starts a load; it runs at setup,
 * after every logged impression and when a show finds nothing loaded. The load event sets
 * isLoaded, which ShowInterstitial tests before it shows.
 */
#include "ads/facebook_init.h"

#include "ads/ads_sequence.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace wildkin {

void FacebookInit::Init_Fb(const std::string& id) {
  facebook::AudienceNetwork::Initialize();
  if (interstitialAd) interstitialAd->Dispose();
  Unit_id = TestAds() ? facebook::TestInterstitialVideoPlacement() : id;
  interstitialAd = std::make_unique<facebook::InterstitialAd>(Unit_id);
  // A new object has nothing loaded yet; only its own load event says so.
  isLoaded = false;
  if (AdsSequence::instance) interstitialAd->Register(AdsSequence::instance->gameObject().name());
  facebook::AdHandlers h;
  // The load handler remembers its object's number: if object 1 reports after object 2 was made, 1
  // differs from 2 and isLoaded stays false.
  const int current = ++generation_;
  h.AdDidLoad = OnMain<>([this, current] {
    if (generation_ == current) isLoaded = true;
  });
  h.AdDidFailWithError = OnMain<std::string>([](const std::string& error) { Log::Info(error); });
  h.AdWillLogImpression = OnMain<>([this] {
    Init_Fb(Unit_id);
    Log::Info("show");
  });
  interstitialAd->SetHandlers(std::move(h));
  interstitialAd->LoadAd();
}

bool FacebookInit::ShowInterstitial() {
  if (!isLoaded) {
    Init_Fb(Unit_id);
    return false;
  }
  Log::Info("2");
  interstitialAd->Show();
  return true;
}

}  // namespace wildkin
