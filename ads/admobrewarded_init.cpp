/*
 * Requests Admob rewarded videos, records their load results in the shared adAvailable statuses
 * and passes earned rewards to the controller. Opening an ad requests its successor, so loading
 * overlaps with playing.
 */
#include "ads/admobrewarded_init.h"

#include "ads/ad_available.h"
#include "ads/ad_settings.h"
#include "platform/engine/log.h"

namespace wildkin {

void AdmobrewardedInit::initialize(const std::string& id) {
  adID = id;
  Requestrewarded(id);
}

void AdmobrewardedInit::Requestrewarded(const std::string& adUnitId) {
  auto ad = std::make_unique<admob::RewardedAd>(adUnitId);
  admob::AdHandlers h;
  h.OnAdLoaded = OnMain<>([] {
    Log::Info("HandlerewardedLoaded event received");
    adAvailable::AdmobRewardLoaded = adAvailable::kLoaded;
  });
  h.OnAdFailedToLoad = [post = OnMain<std::string>([](const std::string& message) {
                          Log::Info("HandlerewardedFailedToLoad event received with message: " + message);
                          adAvailable::AdmobRewardLoaded = adAvailable::kFailed;
                        })](const admob::AdError* error) { post(error ? error->message : std::string()); };
  // The next ad loads while this one plays.
  h.OnAdOpening = OnMain<>([this] {
    Log::Info("HandlerewardedOpened event received");
    // Uses the configured id, not the id this ad was requested with, so a test ad is followed by a
    // request for adID.
    Requestrewarded(adID);
  });
  // Each request gets its own once-only flag, so a repeated report pays once while the next ad can
  // still pay.
  h.OnUserEarnedReward = RewardOnce();
  h.OnAdClosed = OnMain<>([] { Log::Info("HandlerewardedClosed event received"); });
  ad->SetHandlers(std::move(h));
  ad->LoadAd({{AdSettings::Current().keyword}});
  // The previous object is released only here, after the new one has its handlers and has begun
  // loading.
  rewarded = std::move(ad);
}

bool AdmobrewardedInit::ShowAdmob() {
  if (rewarded && rewarded->IsLoaded()) {
    rewarded->Show();
    return true;
  }
  Requestrewarded(adID);
  return false;
}

void AdmobrewardedInit::Loadreward() {
  if (TestAds()) {
    Log::Info("Admob Rewarded Test_Ads");
    Requestrewarded(admob::TestRewardedUnitId());
  } else if (!rewarded || !rewarded->IsLoaded()) {
    Requestrewarded(adID);
  }
  // Load results are posted to the main thread and run after this line, so "called" cannot
  // overwrite the result of the request just made.
  adAvailable::AdmobRewardLoaded = adAvailable::kCalled;
}

}  // namespace wildkin
