/*
 * Presents simulated ads through an AdMob-style interface. Full-screen ads forward loading and
 * showing to a SimulatedAd and translate its listener events into the caller's handlers. Banners
 * hold a key into SimulatedAds instead, with 0 standing for no registered banner.
 */
#include "platform/sdk/ads/admob_sdk.h"

#include <utility>

#include "platform/sdk/ads/simulated_ads.h"

namespace wildkin::admob {

namespace {
constexpr const char* kNetwork = "admob";
}

FullScreenAd::FullScreenAd(SimulatedAdKind kind, const std::string& adUnitId)
    : ad_(SimulatedAd::Create(kNetwork, kind, adUnitId)) {}

// A dropped object keeps its handlers: an ad on screen plays to its end and
// a load under way still answers, as the SDK holds them.
FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::SetHandlers(AdHandlers h) {
  SimulatedAdListener l;
  l.loaded = h.OnAdLoaded;
  // Wrapped only when set, so a missing handler leaves the listener's slot empty. The AdError
  // lives just for the call, so a handler must not keep the pointer.
  if (h.OnAdFailedToLoad)
    l.failedToLoad = [f = h.OnAdFailedToLoad](const std::string& error) {
      const AdError e{error};
      f(&e);
    };
  l.opening = h.OnAdOpening;
  l.earnedReward = h.OnUserEarnedReward;
  if (h.OnAdClosed) l.closed = [f = h.OnAdClosed](bool) { f(); };
  ad_->SetListener(std::move(l));
}

void FullScreenAd::LoadAd(const AdRequest& request) { ad_->Load(request.keywords); }
bool FullScreenAd::IsLoaded() const { return ad_->IsLoaded(); }
void FullScreenAd::Show() { ad_->Show(); }
const std::string& FullScreenAd::adUnitId() const { return ad_->unitId(); }

BannerView::BannerView(const std::string& adUnitId, AdSize size, AdPosition position)
    : adUnitId_(adUnitId), size_(size), top_(position == AdPosition::Top) {}

BannerView::BannerView(const std::string& adUnitId, AdSize size, int x, int y)
    : adUnitId_(adUnitId), size_(size), x_(x), y_(y) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
  if (destroyed_) return;
  // Journaled before the unit id is checked, so a request that cannot fill is still recorded.
  SimulatedAds::Journal({kNetwork, "banner", adUnitId_, request.keywords});
  if (adUnitId_.empty()) return;  // no unit id: nothing fills
  // A repeated load replaces the earlier banner instead of stacking a second one.
  if (key_ != 0) SimulatedAds::RemoveBanner(key_);
  key_ = SimulatedAds::AddBanner({kNetwork, adUnitId_, size_.smart, size_.width, size_.height, top_, x_, y_, true});
}

void BannerView::Hide() {
  // Without a key nothing is remembered, so hiding before a load does not carry over to it.
  if (key_ != 0) SimulatedAds::SetBannerVisible(key_, false);
}

void BannerView::Destroy() {
  // Destruction is final: later loads return early, and the destructor's own call does nothing
  // after an explicit one.
  if (destroyed_) return;
  destroyed_ = true;
  if (key_ != 0) SimulatedAds::RemoveBanner(key_);
  key_ = 0;
}

std::string TestInterstitialUnitId() { return SimulatedAds::Config().admobTestInterstitialUnitId; }
std::string TestRewardedUnitId() { return SimulatedAds::Config().admobTestRewardedUnitId; }
std::string TestBannerUnitId() { return SimulatedAds::Config().admobTestBannerUnitId; }

}  // namespace wildkin::admob
