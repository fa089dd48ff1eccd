// The simulated ad SDKs: fill and failure by configuration, load delay, the
// simulated screen with its close and complete actions, events on the SDK
// thread, and the configuration file.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"
#include "platform/sdk/ads/ad_sdk_thread.h"
#include "platform/sdk/ads/simulated_ad.h"
#include "platform/sdk/ads/simulated_ads.h"

namespace wildkin {
namespace {

// What one ad reported, in order.
struct Recorder {
  // Guards the events and the thread id, because the callbacks write them on the SDK thread while
  // the test thread copies the list out.
  std::mutex mutex;
  std::vector<std::string> events;
  std::thread::id thread;

  // The listener's members are filled by position: loaded, failed, opening, earned, closed. The
  // callbacks capture this recorder by pointer, so it has to outlive any ad that can still report
  // to it.
  SimulatedAdListener Listener() {
    auto note = [this](std::string e) {
      std::lock_guard lock(mutex);
      events.push_back(std::move(e));
      thread = std::this_thread::get_id();
    };
    return {[note] { note("loaded"); }, [note](const std::string& error) { note("failed " + error); },
            [note] { note("opening"); }, [note] { note("earned"); },
            [note](bool watched) { note(watched ? "closed watched" : "closed early"); }};
  }
  // Waits before taking the lock. A callback needs the same mutex, so waiting while holding it
  // would block the very thread being waited for. The list is returned as a copy, so later events
  // cannot change it under the caller.
  std::vector<std::string> Events() {
    AdSdkThread::WaitIdle();
    std::lock_guard lock(mutex);
    return events;
  }
};

class SimulatedAdsTest : public ::testing::Test {
 protected:
  // Configuration and the request log are reached through static calls and shared by the whole
  // process, so they are cleared on both sides of each test.
  void SetUp() override { SimulatedAds::Reset(); }
  void TearDown() override { SimulatedAds::Reset(); }

  // Gives back an ad whose load has been answered, provided the configuration sets no load delay:
  // a plain WaitIdle does not wait for delayed work.
  std::shared_ptr<SimulatedAd> Loaded(SimulatedAdKind kind, Recorder& r) {
    auto ad = SimulatedAd::Create("net", kind, "unit");
    ad->SetListener(r.Listener());
    ad->Load({"word"});
    AdSdkThread::WaitIdle();
    return ad;
  }
};

TEST_F(SimulatedAdsTest, FillRateAndForcedFailureDecideTheLoad) {
  SimulatedAdConfig c;
  c.networks["never"].fillRate = 0.0;
  c.networks["broken"].failLoads = true;
  c.networks["broken"].failureText = "Internal error";
  c.networks["half"].fillRate = 0.5;
  SimulatedAds::Configure(c);
  for (const char* net : {"never", "broken"}) {
    Recorder r;
    auto ad = SimulatedAd::Create(net, SimulatedAdKind::Interstitial, "u");
    ad->SetListener(r.Listener());
    ad->Load();
    // The first letter picks the expected text: "never" reports the standard "No fill", while
    // "broken" reports the failure text configured above.
    EXPECT_EQ(r.Events(), std::vector<std::string>{std::string("failed ") + (net[0] == 'n' ? "No fill" : "Internal error")});
    EXPECT_FALSE(ad->IsLoaded());
  }
  {
    Recorder r;
    // The network "any" has no settings of its own; here the empty unit id is what makes the load
    // fail.
    auto ad = SimulatedAd::Create("any", SimulatedAdKind::Rewarded, "");
    ad->SetListener(r.Listener());
    ad->Load();
    EXPECT_EQ(r.Events(), std::vector<std::string>{"failed Invalid ad unit id"});
  }
  // With a fill rate of 0.5, about 100 of 200 loads should fill, with a standard deviation near 7.
  // The bounds of 60 and 140 lie more than five deviations away, so chance alone should not fail
  // the test.
  int filled = 0;
  for (int i = 0; i < 200; ++i) {
    auto ad = SimulatedAd::Create("half", SimulatedAdKind::Interstitial, "u");
    ad->Load();
    AdSdkThread::WaitIdle();
    filled += ad->IsLoaded() ? 1 : 0;
  }
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 140);
  // 2 loads from the first loop, 1 with the empty unit id and 200 here make 203, so failed loads
  // are logged as requests too.
  EXPECT_EQ(SimulatedAds::Requests().size(), 203u);
}

TEST_F(SimulatedAdsTest, LoadAnswersAfterItsDelayOnTheSdkThread) {
  SimulatedAdConfig c;
  c.defaults.loadDelaySeconds = 0.05;
  SimulatedAds::Configure(c);
  Recorder r;
  auto ad = SimulatedAd::Create("net", SimulatedAdKind::Rewarded, "unit");
  ad->SetListener(r.Listener());
  ad->Load();
  ASSERT_TRUE(AdSdkThread::WaitIdle());  // nothing due yet
  EXPECT_FALSE(ad->IsLoaded());
  // Waiting up to 0.2 s covers the 0.05 s delay, so the load is answered before the wait returns.
  ASSERT_TRUE(AdSdkThread::WaitIdle(0.2));
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_NE(r.thread, std::this_thread::get_id());
}

TEST_F(SimulatedAdsTest, ScreenShowsTheAdUntilTheViewerClosesOrCompletesIt) {
  SimulatedAdConfig c;
  // Without automatic finishing, and with 30 seconds on the clock, it is the explicit close or
  // complete below that ends the ad.
  c.defaults.autoFinish = false;
  c.defaults.showSeconds = 30.0;
  SimulatedAds::Configure(c);
  struct Case {
    SimulatedAdKind kind;
    bool complete;
    std::vector<std::string> events;
  };
  // Completing a rewarded ad reports "earned" before the close, closing it early skips the reward,
  // and a completed interstitial counts as watched but earns nothing.
  for (const Case& k : {Case{SimulatedAdKind::Rewarded, true, {"loaded", "opening", "earned", "closed watched"}},
                        Case{SimulatedAdKind::Rewarded, false, {"loaded", "opening", "closed early"}},
                        Case{SimulatedAdKind::Interstitial, true, {"loaded", "opening", "closed watched"}}}) {
    Recorder r;
    auto ad = Loaded(k.kind, r);
    EXPECT_FALSE(SimulatedAds::Showing());
    ASSERT_TRUE(ad->Show());
    const auto showing = SimulatedAds::Showing();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->kind, k.kind);
    EXPECT_EQ(showing->unitId, "unit");
    // Allows up to a second to pass between Show and this reading of the countdown.
    EXPECT_GT(showing->remainingSeconds, 29.0);
    EXPECT_LE(showing->remainingSeconds, 30.0);

    auto other = Loaded(SimulatedAdKind::Interstitial, r);
    EXPECT_FALSE(other->Show());  // one ad on screen at a time
    EXPECT_FALSE(ad->Show());     // and each shows once

    k.complete ? SimulatedAds::CompleteShowingAd() : SimulatedAds::CloseShowingAd();
    SimulatedAds::CompleteShowingAd();  // a second ending does nothing
    auto events = r.Events();
    // The second ad reports to the same recorder and adds a "loaded" of its own, so loads are
    // dropped from both lists and just the showing is compared.
    std::erase(events, "loaded");
    std::vector<std::string> expected = k.events;
    std::erase(expected, "loaded");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(SimulatedAds::Showing());
  }
}

TEST_F(SimulatedAdsTest, DestroyedAdSendsNothingMore) {
  SimulatedAdConfig c;
  c.defaults.loadDelaySeconds = 0.02;
  SimulatedAds::Configure(c);
  Recorder r;
  auto ad = SimulatedAd::Create("net", SimulatedAdKind::Rewarded, "unit");
  ad->SetListener(r.Listener());
  ad->Load();
  // Destroyed while the 0.02 s load is still pending; the 0.1 s wait then runs past the moment the
  // answer was due.
  ad->Destroy();
  AdSdkThread::WaitIdle(0.1);
  EXPECT_TRUE(r.Events().empty());
}

TEST_F(SimulatedAdsTest, ConfigurationFileSetsBehaviourAndTestIds) {
  const auto file = std::filesystem::temp_directory_path() / "wildkin_simulated_ads_test.json";
  {
    // The inner block closes the stream, which flushes the text to disk before Load reads it.
    std::ofstream out(file);
    out << R"({"defaults": {"fillRate": 0.8, "showSeconds": 5, "autoFinish": false},
               "networks": {"admob": {"loadDelaySeconds": 1.5}},
               "testIds": {"admobRewarded": "test-r"},
               "lumo": {"defaultPlacement": "interstitial"}})";
  }
  const auto c = SimulatedAdConfig::Load(file);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->defaults.fillRate, 0.8);
  EXPECT_EQ(c->Behaviour("admob").loadDelaySeconds, 1.5);
  EXPECT_EQ(c->Behaviour("admob").showSeconds, 5.0);  // the defaults under a network's own values
  // "lumo" has no entry under "networks", so it gets the file's defaults; the top-level "lumo"
  // section carries its placement instead.
  EXPECT_FALSE(c->Behaviour("lumo").autoFinish);
  EXPECT_EQ(c->admobTestRewardedUnitId, "test-r");
  const SimulatedAdConfig untouched;  // named: GCC 12 at -O2 misreads a temporary's strings as uninitialised
  // An id the file leaves out keeps its built-in value.
  EXPECT_EQ(c->admobTestBannerUnitId, untouched.admobTestBannerUnitId);
  EXPECT_EQ(c->lumoDefaultPlacement, "interstitial");

  ScopedLogCapture log;
  { std::ofstream(file) << "{ not json"; }
  // Text that does not parse gives an empty result and a single log line, not a half-filled
  // configuration.
  EXPECT_FALSE(SimulatedAdConfig::Load(file));
  EXPECT_EQ(log.Lines().size(), 1u);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace wildkin
