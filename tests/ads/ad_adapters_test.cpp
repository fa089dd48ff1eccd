// The network adapters on the simulated SDKs: rewards, loaded statuses, test
// mode, banners, and SDK events handled only on the main thread.

#include <gtest/gtest.h>

#include <ostream>

#include "ads/ad_available.h"
#include "ads/admob_banner.h"
#include "ads/admobrewarded_init.h"
#include "ads/facebook_init.h"
#include "ads/facebook_reward.h"
#include "ads/lumo_init.h"
#include "ads_test.h"
#include "platform/sdk/ads/admob_sdk.h"
#include "platform/sdk/ads/facebook_sdk.h"
#include "platform/sdk/ads/lumo_sdk.h"

namespace wildkin::test {
namespace {

// Counts the recorded requests whose unit id matches exactly, so a reload with the test unit is
// not counted for the real one. The count runs from the start of the recording, so tests compare
// totals: one load plus one reload gives 2.
size_t RequestsFor(const std::string& unitId) {
  size_t n = 0;
  for (const auto& r : SimulatedAds::Requests()) n += r.unitId == unitId ? 1 : 0;
  return n;
}

// ---- rewards ----

struct RewardedNetwork {
  // The feed word that puts this network in the rewarded list; it also names the case in failure
  // output.
  const char* word;
  // Each case fills one network's slot, so no other adapter has an id to serve the request with.
  std::vector<std::string> ids;
  friend std::ostream& operator<<(std::ostream& os, const RewardedNetwork& n) { return os << n.word; }
};

class RewardedNetworkTest : public AdsTest, public ::testing::WithParamInterface<RewardedNetwork> {
 protected:
  // Goes through the same steps as a feed: ids first, then the list for placement 3, then a pump
  // so that the ad is loaded before the test asks for it. A test that changes the simulation must
  // call Configure before this.
  AdsSequence* Configured() {
    AdsSequence* ads = MakeAds();
    ads->AdsIdsInit(GetParam().ids);
    ads->InspectorRewardAdsInit({GetParam().word}, 3);
    Pump();
    return ads;
  }
};

TEST_P(RewardedNetworkTest, VideosInARowEachPayOneReward) {
  AdsSequence* ads = Configured();
  RewardCounter rewards;
  // The test asks for no load between the passes, so the second one succeeds only if the adapter
  // fetched its next ad by itself after the first video.
  for (int video = 1; video <= 2; ++video) {
    RewardedAds::Request(3);
    EXPECT_TRUE(ads->runRewarded) << "video " << video;
    Pump();
    EXPECT_EQ(rewards.count, video);
  }
}

TEST_P(RewardedNetworkTest, AnSdkReportingTheRewardTwicePaysOnce) {
  // Has to be in place before Configured() starts the adapters, so that the video plays under this
  // setting.
  config.defaults.duplicateRewardEvent = true;
  SimulatedAds::Configure(config);
  AdsSequence* ads = Configured();
  RewardCounter rewards;
  ads->ShowRewardedAds(3);
  Pump();
  EXPECT_EQ(rewards.count, 1);
}

TEST_P(RewardedNetworkTest, ASkippedVideoPaysNothing) {
  config.defaults.rewardOnFinish = false;
  SimulatedAds::Configure(config);
  AdsSequence* ads = Configured();
  RewardCounter rewards;
  ads->ShowRewardedAds(3);
  Pump();
  // Proves that the video did play, so the zero below comes from the skip and not from an ad that
  // never opened.
  EXPECT_EQ(SimulatedAds::Shows().size(), 1u);
  EXPECT_EQ(rewards.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Networks, RewardedNetworkTest,
                         ::testing::Values(RewardedNetwork{"ADMOBREWARDEDVIDEO", AdIds({{1, "admob-r"}})},
                                           RewardedNetwork{"FACEBOOKREWARDED", AdIds({{8, "fb-r"}})},
                                           RewardedNetwork{"LUMOADSREWARDEDVIDEO", AdIds({{5, "game"}})}));

TEST_F(AdsTest, SdkEventsChangeNothingUntilTheMainThreadHandlesThem) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{1, "admob-r"}}));
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
  RewardCounter rewards;

  AdSdkThread::WaitIdle();  // delivered on the SDK thread, not yet handled
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
  // One frame is enough for the main thread to take over the waiting event; only then does the
  // status change from "Failed" to "Loaded".
  engine.RunFrames(1);
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Loaded");

  ads->ShowRewardedAds(3);
  AdSdkThread::WaitIdle();
  // The video's events have left the SDK thread by now, yet the subscriber must not be called
  // before the next frame.
  EXPECT_EQ(rewards.count, 0);
  engine.RunFrames(1);
  EXPECT_EQ(rewards.count, 1);
}

TEST_F(AdsTest, EventsArrivingAfterTheControllerIsGoneAreDropped) {
  config.defaults.loadDelaySeconds = 0.05;  // answers come after the controller is gone
  SimulatedAds::Configure(config);
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{1, "admob-r"}, {8, "fb-r"}}));
  // The destruction takes effect with the frame below, and the assertion confirms it before the
  // delayed load answers are waited for.
  Destroy(&ads->gameObject());
  engine.RunFrames(1);
  ASSERT_FALSE(AdsSequence::instance);
  AdSdkThread::WaitIdle(1.0);
  Pump();
  // A load answer that still got through would have written "Loaded" here; "Failed" is the value
  // from before the load.
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
  EXPECT_EQ(adAvailable::FbRewardLoaded, "Failed");
}

// ---- Admob rewarded ----

TEST_F(AdsTest, AdmobRewardedStatusesAndTestModeReload) {
  AdsSequence* ads = MakeAds();
  AdmobrewardedInit& admob = *ads->admobrewarded;
  admob.initialize("unit");
  Pump();
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Loaded");

  admob.Loadreward();  // loaded: no new request
  EXPECT_EQ(RequestsFor("unit"), 1u);
  // The reload writes "called" even when it sends no request, so this status does not mean that
  // the ad is gone.
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "called");

  ads->Test_Ads = true;
  admob.Loadreward();  // test mode asks again, with the test unit, even when loaded
  EXPECT_EQ(RequestsFor(admob::TestRewardedUnitId()), 1u);
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "called");
  Pump();
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Loaded");

  EXPECT_TRUE(admob.ShowAdmob());
  Pump();  // opening asks for the next ad with adID, not the test unit
  // One request came from initialize and one from opening the ad. The test-mode reload went to the
  // test unit and is not in this count.
  EXPECT_EQ(RequestsFor("unit"), 2u);
  // The keyword goes with each request, whether it used the real unit or the test unit.
  for (const auto& r : SimulatedAds::Requests())
    EXPECT_EQ(r.keywords, std::vector<std::string>{"lumo-admob-sample"});
}

TEST_F(AdsTest, AdmobRewardedFailedLoadMarksFailedAndShowAsksAgain) {
  config.defaults.failLoads = true;
  SimulatedAds::Configure(config);
  ScopedLogCapture log;
  AdsSequence* ads = MakeAds();
  ads->admobrewarded->initialize("unit");
  Pump();
  EXPECT_EQ(adAvailable::AdmobRewardLoaded, "Failed");
  EXPECT_TRUE(log.Contains("HandlerewardedFailedToLoad event received with message: No fill"));
  // Returns false because nothing is loaded, but asks for a new ad on the way: one request from
  // initialize plus this one makes 2.
  EXPECT_FALSE(ads->admobrewarded->ShowAdmob());
  EXPECT_EQ(RequestsFor("unit"), 2u);
}

// ---- Facebook ----

TEST_F(AdsTest, FacebookInterstitialMakesAFreshObjectOnEveryImpression) {
  AdsSequence* ads = MakeAds();
  FacebookInit& fb = *ads->fb;
  EXPECT_FALSE(fb.ShowInterstitial());  // never started: starts an object for the empty id
  fb.Init_Fb("fb-i");
  EXPECT_TRUE(facebook::AudienceNetwork::IsInitialized());
  EXPECT_EQ(fb.interstitialAd->registeredWith(), "AdsSequence");
  EXPECT_FALSE(fb.ShowInterstitial());  // not loaded yet: a fresh object
  Pump();
  ASSERT_TRUE(fb.isLoaded);
  // Kept only to compare addresses. The adapter owns the object and replaces it during the pump,
  // so this pointer must not be dereferenced afterwards.
  const facebook::InterstitialAd* shown = fb.interstitialAd.get();
  EXPECT_TRUE(fb.ShowInterstitial());
  Pump();
  EXPECT_NE(fb.interstitialAd.get(), shown);
  EXPECT_TRUE(fb.isLoaded);
  // Init_Fb made the first request, the show before loading the second, and the replacement after
  // the played ad the third. The very first show used the empty id, so it is not counted.
  EXPECT_EQ(RequestsFor("fb-i"), 3u);
}

TEST_F(AdsTest, FacebookTestModeUsesThePublishedTestPlacements) {
  AdsSequence* ads = MakeAds();
  // Set before the adapters start, because the start is where Unit_id takes the test placement in
  // place of the id passed in.
  ads->Test_Ads = true;
  ads->fb->Init_Fb("fb-i");
  ads->fbRewarded->initialize("fb-r");
  EXPECT_EQ(ads->fb->Unit_id, facebook::TestInterstitialVideoPlacement());
  EXPECT_EQ(ads->fbRewarded->Unit_id, facebook::TestRewardedVideoPlacement());
}

TEST_F(AdsTest, FacebookRewardedStatusGoesCalledThenLoaded) {
  // The delay keeps the first ad unloaded while Loadreward runs right after initialize; with an
  // instant answer the fresh-object path might not be taken.
  config.defaults.loadDelaySeconds = 0.05;
  SimulatedAds::Configure(config);
  AdsSequence* ads = MakeAds();
  FacebookReward& fb = *ads->fbRewarded;
  fb.initialize("fb-r");
  fb.Loadreward();  // not loaded yet: a fresh object
  EXPECT_EQ(adAvailable::FbRewardLoaded, "called");
  // One request from initialize and one from the reload that found nothing loaded.
  EXPECT_EQ(RequestsFor("fb-r"), 2u);
  AdSdkThread::WaitIdle(0.5);
  Pump();
  EXPECT_EQ(adAvailable::FbRewardLoaded, "Loaded");
  fb.Loadreward();  // loaded: no new object
  EXPECT_EQ(RequestsFor("fb-r"), 2u);
  EXPECT_EQ(adAvailable::FbRewardLoaded, "called");
}

// ---- the video-ad network ----

TEST_F(AdsTest, LumoReloadBeforeAnyRewardedShowAsksTheDefaultPlacement) {
  config.defaults.autoFinish = false;  // a shown video stays on screen
  SimulatedAds::Configure(config);
  AdsSequence* ads = MakeAds();
  LumoInit& lumo = *ads->lumo;
  lumo.initialize("game");
  Pump();
  // No rewarded show has set Zone yet, so the reload asks about the default placement, which is
  // ready.
  lumo.Loadreward();
  EXPECT_FALSE(lumo.Zone);
  EXPECT_EQ(adAvailable::LumoRewardLoaded, "Loaded");

  EXPECT_TRUE(lumo.ShowRewardedAd("rewardedVideo"));
  lumo.Loadreward();  // now the rewarded placement, which is playing
  // The remembered placement is busy with its own video and so not ready, which the reload reports
  // as "Failed".
  EXPECT_EQ(adAvailable::LumoRewardLoaded, "Failed");
  // The default placement still answers ready, so the "Failed" above can only come from asking
  // about the remembered one.
  EXPECT_TRUE(LumoAdsSdk::IsReady());
}

TEST_F(AdsTest, LumoTestModeTurnsTestModeAndConsentOn) {
  AdsSequence* ads = MakeAds();
  ads->Test_Ads = true;
  ads->lumo->initialize("game");
  EXPECT_TRUE(LumoAdsSdk::IsTestMode());
  EXPECT_EQ(LumoAdsSdk::MetaData("gdpr", "consent"), "true");
  // Unlike the Facebook adapters, test mode keeps the configured id here and only switches the
  // SDK's mode.
  EXPECT_EQ(LumoAdsSdk::GameId(), "game");
}

// ---- banners ----

struct BannerCase {
  const char* name;
  bool testAds;
  // Width, height, x and y as text, in that order; an empty list selects the built-in geometry.
  std::vector<std::string> data;
  // No value means that the data must be refused and no banner may appear.
  std::optional<BannerOnScreen> expected;
  friend std::ostream& operator<<(std::ostream& os, const BannerCase& c) { return os << c.name; }
};

// Fills the record by position. The test compares only the unit, the size and the position from
// it; the other fields just complete the aggregate.
BannerOnScreen At(const std::string& unit, int w, int h, int x, int y) {
  return {"admob", unit, false, w, h, false, x, y, true};
}

class BannerGeometryTest : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerGeometryTest, PositionedBanner) {
  AdsSequence* ads = MakeAds();
  ads->Test_Ads = GetParam().testAds;
  ads->admobBanner->RequestBanner("unit", GetParam().data);
  const auto banners = SimulatedAds::Banners();
  if (!GetParam().expected) {
    EXPECT_TRUE(banners.empty());
    return;
  }
  ASSERT_EQ(banners.size(), 1u);
  const BannerOnScreen& b = banners[0];
  const BannerOnScreen& e = *GetParam().expected;
  // "test" in a case stands for the SDK's test unit, which is looked up here. The cases expect it
  // only when test mode meets empty data; with explicit geometry the given unit is used even in
  // test mode.
  const std::string unit = e.unitId == "test" ? admob::TestBannerUnitId() : e.unitId;
  EXPECT_EQ(b.unitId, unit);
  // Comparing the four numbers as one array shows all of them when any one is wrong.
  EXPECT_EQ((std::array{b.width, b.height, b.x, b.y}), (std::array{e.width, e.height, e.x, e.y}));
  EXPECT_FALSE(b.top);
}

// " 7" is read as 7 despite its blank, while a missing fourth value or a word in place of a number
// refuses the whole banner.
INSTANTIATE_TEST_SUITE_P(
    Banners, BannerGeometryTest,
    ::testing::Values(BannerCase{"defaults", false, {}, At("unit", 250, 50, 30, 250)},
                      BannerCase{"defaults_test_mode", true, {}, At("test", 250, 50, 30, 250)},
                      BannerCase{"data_test_mode", true, {"320", "60", "5", " 7"}, At("unit", 320, 60, 5, 7)},
                      BannerCase{"three_values", false, {"320", "60", "5"}, std::nullopt},
                      BannerCase{"not_a_number", false, {"320", "sixty", "5", "7"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, DestroyBannerTwiceActsOnceAndASecondRequestReplacesTheView) {
  ScopedLogCapture log;
  AdsSequence* ads = MakeAds();
  AdmobBanner& banner = *ads->admobBanner;
  banner.RequestBanner("unit", {});
  banner.RequestBanner("unit", {});  // the earlier view does not stay behind
  banner.RequestBannerLoding("unit");
  // Two plain requests leave one view because the second replaces the first; the loading banner is
  // held separately and makes it 2.
  EXPECT_EQ(SimulatedAds::Banners().size(), 2u);
  banner.DestroyBanner();
  EXPECT_TRUE(SimulatedAds::Banners().empty());
  banner.DestroyBanner();
  EXPECT_TRUE(SimulatedAds::Banners().empty());
  // After a destroy the references are still set, so a null check on them does not tell whether a
  // banner is on screen.
  EXPECT_TRUE(banner.bannerView && banner.bannerViewloading);  // the references stay
  EXPECT_EQ(log.Count("destroyed"), 2u);
}

}  // namespace
}  // namespace wildkin::test
