// Lets scenario scripts raise the rewarded-video event ({"do": "rewardVideo"})
// exactly as the ad layer does when a video was watched to its end.

#include "game/rewarded_ads.h"
#include "platform/automation/scenario_hooks.h"

namespace wildkin {
namespace {

const bool kRegistered = [] {
  ScenarioHooks::AddEvent("rewardVideo", [] { RewardedAds::onRewardedVideoAdCompletedEvent.Invoke(); });
  return true;
}();

}  // namespace
}  // namespace wildkin
