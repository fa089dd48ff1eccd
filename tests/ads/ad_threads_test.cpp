// Rewarded videos whose SDK events come from the SDK thread while the game
// runs frames: exactly one reward per video, and (under the tsan preset) no
// data race between the SDK thread, a reader of the simulated screen and the
// main thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ads/ad_available.h"
#include "ads_test.h"

namespace wildkin::test {
namespace {

TEST_F(AdsTest, EveryVideoPaysExactlyOneRewardWithEventsFromTheSdkThread) {
  config.defaults.loadDelaySeconds = 0.002;
  config.defaults.showSeconds = 0.003;
  config.networks["facebook"] = config.defaults;
  config.networks["facebook"].duplicateRewardEvent = true;
  SimulatedAds::Configure(config);
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{1, "admob-r"}, {5, "game"}, {8, "fb-r"}}));
  ads->InspectorRewardAdsInit({"FACEBOOKREWARDED", "ADMOBREWARDEDVIDEO", "LUMOADSREWARDEDVIDEO"}, 3);
  RewardCounter rewards;

  std::atomic<int> seenShowing{0};
  std::jthread screenReader([&](std::stop_token stop) {  // what a front end on another thread would do
    while (!stop.stop_requested()) {
      if (SimulatedAds::Showing()) ++seenShowing;
      (void)SimulatedAds::Banners();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });

  auto frameUntil = [&](auto done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      engine.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  };

  constexpr int kVideos = 12;
  for (int video = 1; video <= kVideos; ++video) {
    // Ask as a screen would, until a network has a video (a status may
    // still say "Loaded" for an ad that just played), now and then: a
    // request that finds nothing loaded starts a new load.
    int frame = 0;
    ASSERT_TRUE(frameUntil(
        [&] {
          if (++frame % 16 != 0 || SimulatedAds::Showing() || !RewardedAds::Ready()) return false;
          RewardedAds::Request(3);
          return ads->runRewarded;
        },
        5.0))
        << video;
    ASSERT_TRUE(frameUntil([&] { return rewards.count >= video; }, 5.0)) << video;
    EXPECT_EQ(rewards.count, video);
  }
  // Late or repeated events would show up now.
  frameUntil([] { return false; }, 0.05);
  Pump();
  screenReader.request_stop();
  screenReader.join();
  EXPECT_EQ(rewards.count, kVideos);
  EXPECT_EQ(SimulatedAds::Shows().size(), static_cast<size_t>(kVideos));
}

}  // namespace
}  // namespace wildkin::test
