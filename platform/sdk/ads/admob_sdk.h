#pragma once
// Stand-in of the Admob mobile ads SDK: interstitial, rewarded and banner ad
// objects made for a unit id, ad requests with keywords, and the SDK's
// published test unit ids. Events arrive on the SDK thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/ads/simulated_ad.h"

namespace wildkin::admob {

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  std::string message;
};

// Handlers of an interstitial or rewarded object; `failedToLoad` gets null
// when the SDK has no error object. Unset ones are skipped.
struct AdHandlers {
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError*)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnUserEarnedReward;  // rewarded objects only
  std::function<void()> OnAdClosed;
};

class FullScreenAd {
 public:
  FullScreenAd(SimulatedAdKind kind, const std::string& adUnitId);
  ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  void SetHandlers(AdHandlers handlers);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  const std::string& adUnitId() const;

 private:
  std::shared_ptr<SimulatedAd> ad_;
};

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(const std::string& adUnitId) : FullScreenAd(SimulatedAdKind::Interstitial, adUnitId) {}
};

class RewardedAd : public FullScreenAd {
 public:
  explicit RewardedAd(const std::string& adUnitId) : FullScreenAd(SimulatedAdKind::Rewarded, adUnitId) {}
};

struct AdSize {
  int width = 0;
  int height = 0;
  bool smart = false;  // the SDK picks full width and its height
  static AdSize SmartBanner() { return {0, 0, true}; }
};

enum class AdPosition { Top, Bottom };

class BannerView {
 public:
  BannerView(const std::string& adUnitId, AdSize size, AdPosition position);
  BannerView(const std::string& adUnitId, AdSize size, int x, int y);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  // The banner appears on screen once loaded.
  void LoadAd(const AdRequest& request);
  void Hide();
  // Removes it from the screen for good; later calls do nothing.
  void Destroy();
  bool destroyed() const { return destroyed_; }

 private:
  std::string adUnitId_;
  AdSize size_;
  bool top_ = false;
  int x_ = 0;
  int y_ = 0;
  int key_ = 0;  // on the simulated screen; 0 before LoadAd
  bool destroyed_ = false;
};

// The published test unit ids (configuration of the simulated SDK).
std::string TestInterstitialUnitId();
std::string TestRewardedUnitId();
std::string TestBannerUnitId();

}  // namespace wildkin::admob
