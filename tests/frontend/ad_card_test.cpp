// The simulated ad's full-screen card: a tap on its button closes a video
// early (no reward) while it plays, and finishes it (its reward) once it ran.

#include <atomic>
#include <chrono>
#include <thread>

#include "frontend_fixture.h"
#include "platform/sdk/ads/simulated_ad.h"
#include "platform/sdk/ads/simulated_ads.h"

namespace wildkin::test {
namespace {

class AdCardTest : public FrontEndTest {
 protected:
  void TearDown() override {
    SimulatedAds::Reset();
    FrontEndTest::TearDown();
  }

  // A loaded rewarded video of a network whose videos run `seconds` and
  // wait for the viewer.
  std::shared_ptr<SimulatedAd> LoadedVideo(double seconds) {
    SimulatedAdConfig config;
    config.defaults.showSeconds = seconds;
    config.defaults.autoFinish = false;
    SimulatedAds::Configure(config);
    auto ad = SimulatedAd::Create("admob", SimulatedAdKind::Rewarded, "unit");
    SimulatedAdListener listener;
    listener.earnedReward = [this] { ++rewards; };
    listener.closed = [this](bool) { ++closes; };
    ad->SetListener(listener);
    ad->Load();
    WaitFor([&] { return ad->IsLoaded(); });
    return ad;
  }
  // The SDK answers on its own thread.
  template <class F>
  static bool WaitFor(F done) {
    for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }

  std::atomic<int> rewards{0};
  std::atomic<int> closes{0};
};

TEST_F(AdCardTest, TapOnTheCardWhileAVideoPlaysClosesItWithoutAReward) {
  Show("tests/frontend/fixtures/HudWorld.json", 2);
  auto ad = LoadedVideo(30.0);
  ASSERT_TRUE(ad->Show());
  Frames(2);
  ASSERT_TRUE(AdCard::Showing());
  EXPECT_FALSE(front_.adCard().buttonFinishes());

  EXPECT_TRUE(front_.adCard().Tap({5.0f, 5.0f})) << "the card covers the game and takes every tap";
  EXPECT_TRUE(AdCard::Showing()) << "a tap beside the button changes nothing";
  const ImVec2 c = front_.adCard().buttonCentre();
  EXPECT_TRUE(front_.adCard().Tap({c.x, c.y}));
  ASSERT_TRUE(WaitFor([&] { return closes == 1 && !AdCard::Showing(); }));
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(front_.adCard().Tap({c.x, c.y})) << "no ad: the tap is the game's";
}

TEST_F(AdCardTest, TapOnAFinishedVideoCollectsItsReward) {
  Show("tests/frontend/fixtures/HudWorld.json", 2);
  auto ad = LoadedVideo(0.0);
  ASSERT_TRUE(ad->Show());
  Frames(2);
  ASSERT_TRUE(front_.adCard().buttonFinishes());
  const ImVec2 c = front_.adCard().buttonCentre();
  front_.adCard().Tap({c.x, c.y});
  ASSERT_TRUE(WaitFor([&] { return rewards == 1 && closes == 1 && !AdCard::Showing(); }));
}

}  // namespace
}  // namespace wildkin::test
