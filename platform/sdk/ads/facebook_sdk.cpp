/*
 * Translates one ad network's vocabulary onto SimulatedAd: SetHandlers maps its callbacks to
 * listener events, and the load, show and dispose calls pass straight through to the wrapped ad.
 * Initialisation is a separate atomic flag, which the ad objects do not consult.
 */
#include "platform/sdk/ads/facebook_sdk.h"

#include <atomic>
#include <utility>

#include "platform/sdk/ads/simulated_ads.h"

namespace wildkin::facebook {
namespace {
constexpr const char* kNetwork = "facebook";
std::atomic<bool> initialized{false};
}  // namespace

FullScreenAd::FullScreenAd(SimulatedAdKind kind, const std::string& placementId)
    : ad_(SimulatedAd::Create(kNetwork, kind, placementId)) {}

void FullScreenAd::SetHandlers(AdHandlers h) {
  SimulatedAdListener l;
  l.loaded = h.AdDidLoad;
  l.failedToLoad = h.AdDidFailWithError;
  l.opening = h.AdWillLogImpression;
  l.earnedReward = h.RewardedVideoAdComplete;
  // Wrapped only when set: a lambda around an empty function would look set to the ad and throw
  // when called. The watched-to-end flag is dropped because AdDidClose takes no argument.
  if (h.AdDidClose) l.closed = [f = h.AdDidClose](bool) { f(); };
  ad_->SetListener(std::move(l));
}

void FullScreenAd::LoadAd() { ad_->Load(); }
bool FullScreenAd::Show() { return ad_->Show(); }
void FullScreenAd::Dispose() { ad_->Destroy(); }
const std::string& FullScreenAd::placementId() const { return ad_->unitId(); }

void AudienceNetwork::Initialize() { initialized = true; }
bool AudienceNetwork::IsInitialized() { return initialized; }
void AudienceNetwork::Reset() { initialized = false; }

std::string TestInterstitialVideoPlacement() { return SimulatedAds::Config().facebookTestInterstitialPlacement; }
std::string TestRewardedVideoPlacement() { return SimulatedAds::Config().facebookTestRewardedPlacement; }

}  // namespace wildkin::facebook
