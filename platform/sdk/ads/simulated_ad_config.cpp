/*
 * Builds the configuration from JSON by layering: built-in values first, then the file's
 * "defaults", then each network's own entry. A key left out keeps the value of the layer below.
 * Any JSON error, in syntax or in a value's type, rejects the whole file, so callers never get a
 * half-read configuration.
 */
#include "platform/sdk/ads/simulated_ad_config.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "platform/engine/log.h"

namespace wildkin {
namespace {

// Each current field value serves as its own fallback, so the caller decides what missing keys
// mean by what it puts in `b` beforehand.
void ReadBehaviour(const nlohmann::json& j, SimulatedAdBehaviour& b) {
  b.fillRate = j.value("fillRate", b.fillRate);
  b.loadDelaySeconds = j.value("loadDelaySeconds", b.loadDelaySeconds);
  b.failLoads = j.value("failLoads", b.failLoads);
  b.failureText = j.value("failureText", b.failureText);
  b.showSeconds = j.value("showSeconds", b.showSeconds);
  b.autoFinish = j.value("autoFinish", b.autoFinish);
  b.rewardOnFinish = j.value("rewardOnFinish", b.rewardOnFinish);
  b.duplicateRewardEvent = j.value("duplicateRewardEvent", b.duplicateRewardEvent);
}

}  // namespace

std::optional<SimulatedAdConfig> SimulatedAdConfig::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Warningf("ad sdk: cannot read simulated ad configuration {}", file.string());
    return std::nullopt;
  }
  try {
    const auto j = nlohmann::json::parse(in);
    SimulatedAdConfig c;
    if (j.contains("defaults")) ReadBehaviour(j["defaults"], c.defaults);
    if (j.contains("networks"))
      for (const auto& [name, value] : j["networks"].items()) {
        // Starts from the file's defaults, which must therefore be read first. With defaults of
        // showSeconds 5 and a network entry holding only fillRate 0.5, that network gets both 5
        // and 0.5.
        SimulatedAdBehaviour b = c.defaults;
        ReadBehaviour(value, b);
        c.networks[name] = b;
      }
    c.seed = j.value("seed", c.seed);
    if (j.contains("testIds")) {
      const auto& t = j["testIds"];
      c.admobTestInterstitialUnitId = t.value("admobInterstitial", c.admobTestInterstitialUnitId);
      c.admobTestRewardedUnitId = t.value("admobRewarded", c.admobTestRewardedUnitId);
      c.admobTestBannerUnitId = t.value("admobBanner", c.admobTestBannerUnitId);
      c.facebookTestInterstitialPlacement = t.value("facebookInterstitial", c.facebookTestInterstitialPlacement);
      c.facebookTestRewardedPlacement = t.value("facebookRewarded", c.facebookTestRewardedPlacement);
    }
    if (j.contains("lumo")) {
      const auto& l = j["lumo"];
      c.lumoDefaultPlacement = l.value("defaultPlacement", c.lumoDefaultPlacement);
      // A list in the file replaces the built-in list as a whole; the two are not merged.
      c.lumoRewardedPlacements = l.value("rewardedPlacements", c.lumoRewardedPlacements);
    }
    return c;
  } catch (const nlohmann::json::exception& e) {
    Log::Warningf("ad sdk: simulated ad configuration {} is malformed: {}", file.string(), e.what());
    return std::nullopt;
  }
}

}  // namespace wildkin
