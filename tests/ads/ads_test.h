#pragma once
// A mediation core on its own object, the simulated SDKs at a known
// configuration (every load fills at once, every ad ends by itself and a
// video is watched to the end), and a way to let their events arrive.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_sequence.h"
#include "platform/sdk/ads/ad_sdk_thread.h"
#include "platform/sdk/ads/simulated_ads.h"
#include "support/game_test.h"

namespace wildkin::test {

// A 20-slot id table with the given slots filled.
inline std::vector<std::string> AdIds(std::initializer_list<std::pair<int, const char*>> slots) {
  std::vector<std::string> ids(AdsSequence::kIdSlots);
  for (const auto& [slot, id] : slots) ids[static_cast<size_t>(slot)] = id;
  return ids;
}

class AdsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SimulatedAds::Configure(config);
    AdSettings::Set({});
  }

  // A woken and started controller with ads allowed (the build machine's
  // kernel text says nothing of an API level).
  AdsSequence* MakeAds() {
    auto* ads = GameObject::Create("AdsSequence")->AddComponent<AdsSequence>();
    engine.RunFrames(1);
    ads->apiLevel = 0;
    return ads;
  }

  // Lets every SDK event due now arrive and be handled on this thread.
  static void Pump() {
    do {
      AdSdkThread::WaitIdle();
    } while (MainThread::Drain() > 0);
  }

  static size_t ShowsOf(const std::string& network) {
    size_t n = 0;
    for (const auto& s : SimulatedAds::Shows()) n += s.network == network ? 1 : 0;
    return n;
  }

  SimulatedAdConfig config;
};

// Counts the reward events raised while it lives.
struct RewardCounter {
  int count = 0;
  Connection connection = RewardedAds::onRewardedVideoAdCompletedEvent.Subscribe([this] { ++count; });
};

}  // namespace wildkin::test
