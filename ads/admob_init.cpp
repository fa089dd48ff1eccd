/*
 * Keeps one Admob interstitial ready to show. A request creates the object, attaches its handlers
 * and loads it; closing a shown ad or failing to show one starts the next load on the same object.
 */
#include "ads/admob_init.h"

#include "ads/ad_settings.h"
#include "platform/engine/log.h"

namespace wildkin {

void AdmobInit::RequestInterstitial(const std::string& adUnitId) {
  std::string unit = adUnitId;
  if (TestAds()) {
    Log::Info("Admob interstial Test_Ads");
    unit = admob::TestInterstitialUnitId();
  }
  interstitial = std::make_unique<admob::InterstitialAd>(unit);
  admob::AdHandlers h;
  h.OnAdLoaded = OnMain<>([] { Log::Info("HandleInterstitialLoaded event received"); });
  // The message is copied out before posting, since the task runs later on the main thread and
  // must not depend on the SDK's error pointer.
  h.OnAdFailedToLoad = [post = OnMain<std::string>([](const std::string& message) {
                          Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
                        })](const admob::AdError* error) { post(error ? error->message : std::string()); };
  h.OnAdOpening = OnMain<>([] { Log::Info("HandleInterstitialOpened event received"); });
  h.OnAdClosed = OnMain<>([this] {
    Log::Info("HandleInterstitialClosed event received");
    Load();
  });
  interstitial->SetHandlers(std::move(h));
  Load();
}

void AdmobInit::Load() {
  if (interstitial) interstitial->LoadAd({{AdSettings::Current().keyword}});
}

bool AdmobInit::ShowAdmob() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    return true;
  }
  // Nothing was ready, so this load serves a later call while the caller moves on to another
  // network.
  Load();
  return false;
}

}  // namespace wildkin
