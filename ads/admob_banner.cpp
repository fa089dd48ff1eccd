/*
 * Builds Admob banner views and swaps them into two independent slots, one for the top banner and
 * one for the positioned banner. Both requests go through Replace, which takes the old view down
 * before the new one loads.
 */
#include "ads/admob_banner.h"

#include "ads/ads_text.h"
#include "platform/engine/log.h"

namespace wildkin {

namespace {

// A view that a new request replaces leaves the screen: nothing would
// reference it any more, so nothing could remove it.
void Replace(std::unique_ptr<admob::BannerView>& slot, std::unique_ptr<admob::BannerView> view) {
  if (slot) slot->Destroy();
  slot = std::move(view);
  slot->LoadAd({});
}

}  // namespace

void AdmobBanner::RequestBannerLoding(const std::string& adUnitId) {
  Replace(bannerViewloading,
          std::make_unique<admob::BannerView>(adUnitId, admob::AdSize::SmartBanner(), admob::AdPosition::Top));
}

void AdmobBanner::RequestBanner(const std::string& adUnitId, const std::vector<std::string>& BannerData) {
  adSize = {kDefaultWidth, kDefaultHeight};
  int x = kDefaultX;
  int y = kDefaultY;
  std::string unit = adUnitId;
  if (TestAds()) Log::Info("Admob banner Test_Ads");
  if (!BannerData.empty()) {
    // Returning here or after the parse leaves the banner already on screen, because Replace has
    // not run yet.
    if (BannerData.size() < 4) return;
    const auto w = ParseDecimal(BannerData[0]);
    const auto h = ParseDecimal(BannerData[1]);
    const auto bx = ParseDecimal(BannerData[2]);
    const auto by = ParseDecimal(BannerData[3]);
    if (!w || !h || !bx || !by) return;
    // For example, {"320", "50", "0", "100"} gives a 320 x 50 banner at x 0, y 100.
    adSize = {*w, *h};
    x = *bx;
    y = *by;
  } else if (TestAds()) {
    unit = admob::TestBannerUnitId();
  }
  Replace(bannerView, std::make_unique<admob::BannerView>(unit, adSize, x, y));
}

void AdmobBanner::DestroyBanner() {
  Log::Info("destroyed");
  for (auto* view : {bannerView.get(), bannerViewloading.get()}) {
    if (!view) continue;
    // The slots keep their pointers; a later request puts a new view in its slot.
    view->Hide();
    view->Destroy();
  }
}

}  // namespace wildkin
