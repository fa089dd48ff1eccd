#pragma once
// The Admob banner adapter: a top banner and a positioned one, each a new
// banner view per request.

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_adapter.h"
#include "platform/sdk/ads/admob_sdk.h"

namespace wildkin {

class AdmobBanner : public AdsAdapter {
 public:
  static constexpr int kDefaultWidth = 250;
  static constexpr int kDefaultHeight = 50;
  static constexpr int kDefaultX = 30;
  static constexpr int kDefaultY = 250;

  std::unique_ptr<admob::BannerView> bannerView;         // the positioned banner
  std::unique_ptr<admob::BannerView> bannerViewloading;  // the top banner
  admob::AdSize adSize;                                  // of the positioned banner

  void RequestBannerLoding(const std::string& adUnitId);
  // `BannerData` empty: 250 x 50 at 30, 250. Else width, height, x, y as
  // decimal integers; fewer than four values or one that is not an integer
  // abandons the request.
  void RequestBanner(const std::string& adUnitId, const std::vector<std::string>& BannerData);
  void DestroyBanner();
};

}  // namespace wildkin
