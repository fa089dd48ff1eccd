/*
 * Passes readiness questions and show requests to the SDK, and reports the last rewarded
 * placement's readiness through adAvailable.
 */
#include "ads/lumo_init.h"

#include "ads/ad_available.h"
#include "platform/engine/log.h"
#include "platform/sdk/ads/lumo_sdk.h"

namespace wildkin {

void LumoInit::initialize(const std::string& id) {
  if (!TestAds()) {
    LumoAdsSdk::Initialize(id, false);
    return;
  }
  Log::Info("Lumo Test_Ads");
  LumoAdsSdk::Initialize(id, true);
  LumoAdsSdk::SetMetaData("gdpr", "consent", "true");
}

bool LumoInit::Show() {
  if (!LumoAdsSdk::IsReady()) return false;
  LumoAdsSdk::Show();
  return true;
}

bool LumoInit::ShowRewardedAd(const std::string& zone) {
  // Kept even when this show fails, so that Loadreward asks about the placement last wanted.
  Zone = zone;
  if (!LumoAdsSdk::IsReady(zone)) return false;
  // The callback holds its own copy of reward, and a result other than Finished pays nothing.
  auto reward = RewardOnce();
  LumoAdsSdk::Show(zone, [reward](LumoShowResult result) {
    if (result == LumoShowResult::Finished) reward();
  });
  return true;
}

void LumoInit::Loadreward() {
  adAvailable::LumoRewardLoaded = LumoAdsSdk::IsReady(Zone) ? adAvailable::kLoaded : adAvailable::kFailed;
}

}  // namespace wildkin
