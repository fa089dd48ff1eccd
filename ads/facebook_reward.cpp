/*
 * Keeps one rewarded object in flight: initialize builds it, registers its events and starts the
 * load, and the load event sets both isLoaded and the shared adAvailable status. A logged
 * impression, a show that finds nothing loaded and a reload all come back to initialize.
 */
#include "ads/facebook_reward.h"

#include "ads/ad_available.h"
#include "ads/ads_sequence.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace wildkin {

void FacebookReward::initialize(const std::string& id) {
  // Those repeat calls pass Unit_id itself, so the assignment must leave it intact.
  Unit_id = TestAds() ? facebook::TestRewardedVideoPlacement() : id;
  rewardedVideoAd = std::make_unique<facebook::RewardedVideoAd>(Unit_id);
  isLoaded = false;
  if (AdsSequence::instance) rewardedVideoAd->Register(AdsSequence::instance->gameObject().name());
  facebook::AdHandlers h;
  const int current = ++generation_;
  // An older object, still loading, must not mark the new one loaded.
  h.AdDidLoad = OnMain<>([this, current] {
    if (generation_ != current) return;
    isLoaded = true;
    adAvailable::FbRewardLoaded = adAvailable::kLoaded;
  });
  h.AdWillLogImpression = OnMain<>([this] { initialize(Unit_id); });
  h.RewardedVideoAdComplete = RewardOnce();
  rewardedVideoAd->SetHandlers(std::move(h));
  rewardedVideoAd->LoadAd();
}

bool FacebookReward::ShowReward() {
  if (!isLoaded) {
    initialize(Unit_id);
    return false;
  }
  Log::Info("2");
  rewardedVideoAd->Show();
  return true;
}

void FacebookReward::Loadreward() {
  if (!isLoaded) initialize(Unit_id);
  // This marks a request, not a result; the load event of a new object later moves the status to
  // kLoaded.
  adAvailable::FbRewardLoaded = adAvailable::kCalled;
}

}  // namespace wildkin
