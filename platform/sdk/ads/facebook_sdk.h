#pragma once
// Stand-in of the Facebook ad SDK: interstitial and rewarded video ad objects
// made for a placement id, registered with a scene object by name, loaded,
// shown and disposed, with their published test placements. Events arrive on
// the SDK thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/ads/simulated_ad.h"

namespace wildkin::facebook {

// Unset handlers are skipped.
struct AdHandlers {
  std::function<void()> AdDidLoad;
  std::function<void(const std::string& error)> AdDidFailWithError;
  std::function<void()> AdWillLogImpression;  // the ad starts to play
  std::function<void()> AdDidClick;
  std::function<void()> AdDidClose;
  std::function<void()> RewardedVideoAdComplete;  // rewarded objects only
};

class FullScreenAd {
 public:
  FullScreenAd(SimulatedAdKind kind, const std::string& placementId);
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  void SetHandlers(AdHandlers handlers);
  // The name of the scene object the SDK reports to.
  void Register(const std::string& objectName) { registeredWith_ = objectName; }
  const std::string& registeredWith() const { return registeredWith_; }
  void LoadAd();
  // False when no ad is loaded.
  bool Show();
  // No event comes after this.
  void Dispose();
  const std::string& placementId() const;

 private:
  std::shared_ptr<SimulatedAd> ad_;
  std::string registeredWith_;
};

class InterstitialAd : public FullScreenAd {
 public:
  explicit InterstitialAd(const std::string& placementId) : FullScreenAd(SimulatedAdKind::Interstitial, placementId) {}
};

class RewardedVideoAd : public FullScreenAd {
 public:
  explicit RewardedVideoAd(const std::string& placementId) : FullScreenAd(SimulatedAdKind::Rewarded, placementId) {}
};

class AudienceNetwork {
 public:
  static void Initialize();
  static bool IsInitialized();
  static void Reset();
};

// Published test placements (configuration of the simulated SDK).
std::string TestInterstitialVideoPlacement();  // 16:9 HD video, app install
std::string TestRewardedVideoPlacement();      // 16:9 HD video, link

}  // namespace wildkin::facebook
