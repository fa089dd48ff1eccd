#pragma once
// How the simulated ad SDKs behave: fill rate, load delay, forced failures,
// how long an ad shows and how a video ends, per network; and the SDKs'
// published test ids. The desktop game reads it from content
// ("sdk/simulated_ads.json"); tests set their own.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wildkin {

struct SimulatedAdBehaviour {
  double fillRate = 1.0;           // chance that a load succeeds, 0..1
  double loadDelaySeconds = 0.0;   // from a load request to its loaded or failed event
  bool failLoads = false;          // every load fails with `failureText`
  std::string failureText = "No fill";
  double showSeconds = 0.0;        // how long a shown ad runs before it can end
  bool autoFinish = true;          // ends by itself after showSeconds (false: the viewer closes it)
  bool rewardOnFinish = true;      // an ad that ends by itself was watched to the end (false: skipped)
  bool duplicateRewardEvent = false;  // reports an earned reward twice, as some SDKs do
};

struct SimulatedAdConfig {
  SimulatedAdBehaviour defaults;
  std::map<std::string, SimulatedAdBehaviour> networks;  // by network name: "admob", "facebook", "lumo", "applovin"
  uint64_t seed = 1;  // of the fill draws

  // The SDKs' published test ids.
  std::string admobTestInterstitialUnitId = "admob-test-interstitial";
  std::string admobTestRewardedUnitId = "admob-test-rewarded";
  std::string admobTestBannerUnitId = "admob-test-banner";
  std::string facebookTestInterstitialPlacement = "fb-test-video-hd-16-9-app-install";
  std::string facebookTestRewardedPlacement = "fb-test-video-hd-16-9-link";

  // The video-ad network's placements, which its SDK loads by itself.
  std::string lumoDefaultPlacement = "video";
  std::vector<std::string> lumoRewardedPlacements = {"rewardedVideo"};

  const SimulatedAdBehaviour& Behaviour(const std::string& network) const {
    auto it = networks.find(network);
    return it == networks.end() ? defaults : it->second;
  }

  // Reads a JSON file; nullopt (after one log line) when it cannot be read.
  // Missing keys keep the defaults above.
  static std::optional<SimulatedAdConfig> Load(const std::filesystem::path& file);
};

}  // namespace wildkin
