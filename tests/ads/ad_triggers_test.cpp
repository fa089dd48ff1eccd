// The in-game ad triggers: the rewarded button's pressable state, banner
// panels, click wiring across enables and the reload timer.

#include <gtest/gtest.h>

#include <ostream>

#include "ads/ad.h"
#include "ads/ad_available.h"
#include "ads/destroy_native_banner.h"
#include "ads/load_rewarded.h"
#include "ads/rewarded_ad.h"
#include "ads/show_native_banner.h"
#include "ads_test.h"
#include "platform/ui/button.h"
#include "promo/promo_image.h"

namespace wildkin::test {
namespace {

struct StatusCase {
  const char* lumo;
  const char* admob;
  const char* fb;
  // The button's state before the frame; it matters because one combination of statuses leaves the
  // button as it was.
  bool before;
  bool after;
  friend std::ostream& operator<<(std::ostream& os, const StatusCase& c) {
    return os << c.lumo << "/" << c.admob << "/" << c.fb << " from " << c.before;
  }
};

class AdAvailableTest : public AdsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(AdAvailableTest, ButtonFollowsTheLoadedStatuses) {
  auto* go = GameObject::Create("WatchVideo");
  auto* button = go->AddComponent<Button>();
  go->AddComponent<adAvailable>();
  // Set by hand before the frame, so that a case can tell "switched" from "left alone".
  button->interactable = GetParam().before;
  adAvailable::LumoRewardLoaded = GetParam().lumo;
  adAvailable::AdmobRewardLoaded = GetParam().admob;
  adAvailable::FbRewardLoaded = GetParam().fb;
  engine.RunFrames(1);
  EXPECT_EQ(button->interactable, GetParam().after);
}

// One "Loaded" is enough to switch the button on. "called" from Admob or Facebook counts like a
// failure, but "called" from the first network, with the others failed, keeps whatever state the
// button had, as the last two cases show from both sides.
INSTANTIATE_TEST_SUITE_P(Statuses, AdAvailableTest,
                         ::testing::Values(StatusCase{"Failed", "Failed", "Failed", true, false},
                                           StatusCase{"Failed", "called", "called", true, false},
                                           StatusCase{"Failed", "Loaded", "Failed", false, true},
                                           StatusCase{"Loaded", "called", "Failed", false, true},
                                           StatusCase{"called", "Failed", "Failed", true, true},
                                           StatusCase{"called", "Failed", "Failed", false, false}));

TEST_F(AdsTest, RewardedButtonStaysPressableAfterItsVideoUntilEveryNetworkFails) {
  AdsSequence* ads = MakeAds();
  auto* go = GameObject::Create("WatchVideo");
  auto* button = go->AddComponent<Button>();
  go->AddComponent<adAvailable>();
  engine.RunFrames(1);
  EXPECT_FALSE(button->interactable);
  ads->AdsIdsInit(AdIds({{1, "admob-r"}}));
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
  Pump();
  engine.RunFrames(1);
  EXPECT_TRUE(button->interactable);
  ads->ShowRewardedAds(3);
  // The show does not rewrite the status, so the button stays on while the video plays.
  engine.RunFrames(1);
  EXPECT_TRUE(button->interactable);
  Pump();  // the video played and the next one loaded
  adAvailable::AdmobRewardLoaded = "called";  // what the next reload writes
  engine.RunFrames(1);
  // "called" for Admob does not hold the button on, and no other network has an ad, so it switches
  // off.
  EXPECT_FALSE(button->interactable);
}

// ---- buttons and panels ----

TEST_F(AdsTest, ButtonEnabledThreeTimesRequestsOncePerClick) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{1, "admob-r"}}));
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
  Pump();
  auto* panel = GameObject::Create("Panel");
  auto* go = GameObject::Create("WatchVideo", &panel->transform());
  auto* button = go->AddComponent<Button>();
  go->AddComponent<Rewarded_ad>();
  for (int open = 0; open < 3; ++open) {
    // Toggling the parent disables and enables the component again. A listener added on each
    // enable without being removed would pile up here.
    panel->SetActive(false);
    panel->SetActive(true);
  }
  EXPECT_EQ(button->onClick.GetListenerCount(), 1);
  // Taken after the first ad has loaded, so that only requests caused by the click can change the
  // number.
  const size_t loadsBefore = SimulatedAds::Requests().size();
  button->Click();
  EXPECT_EQ(SimulatedAds::Shows().size(), 1u);
  // A second request would have found the ad playing and asked for another.
  EXPECT_EQ(SimulatedAds::Requests().size(), loadsBefore);
}

TEST_F(AdsTest, InterstitialButtonShowsForItsPlacementAndDoesNothingWithoutController) {
  auto* go = GameObject::Create("Next");
  auto* button = go->AddComponent<Button>();
  // The placement that the click asks for; it is the index checked in sceneNumb below.
  go->AddComponent<Ad>()->argu = 1;
  engine.RunFrames(1);
  button->Click();  // no controller: nothing
  // The controller appears only after the button has started and been clicked, so the button has
  // to look for it at each click and not once at start.
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{0, "admob-i"}}));
  ads->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, 1);
  Pump();
  button->Click();
  EXPECT_EQ(ads->sceneNumb[1], 1);
  EXPECT_EQ(ShowsOf("admob"), 1u);
}

TEST_F(AdsTest, BannerPanelCarriesABannerExactlyWhileEnabled) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{2, "banner"}}));
  GameObject::Create("Promo")->AddComponent<Promo_Image>();  // nothing cached: shows no picture
  auto* panel = GameObject::Create("Panel");
  // Inactive before the component is added, so that BanerArgue is set before the first enable asks
  // for a banner.
  panel->SetActive(false);
  panel->AddComponent<ShowNativeBanner>()->BanerArgue = 1;
  engine.RunFrames(1);
  for (int open = 0; open < 3; ++open) {
    panel->SetActive(true);
    ASSERT_EQ(SimulatedAds::Banners().size(), 1u);
    EXPECT_TRUE(SimulatedAds::Banners()[0].top);
    panel->SetActive(false);
    EXPECT_TRUE(SimulatedAds::Banners().empty());
  }
  // Each opening makes its own request; no banner is kept for the next opening.
  EXPECT_EQ(SimulatedAds::Requests().size(), 3u);
}

TEST_F(AdsTest, CloseButtonRemovesThePanelsBanner) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{2, "banner"}}));
  auto* panel = GameObject::Create("Panel");
  panel->AddComponent<ShowNativeBanner>();
  auto* close = GameObject::Create("Close", &panel->transform());
  auto* button = close->AddComponent<Button>();
  close->AddComponent<DestroyNativeBanner>();
  engine.RunFrames(1);
  ASSERT_EQ(SimulatedAds::Banners().size(), 1u);
  // The test never deactivates the panel, so it is the click that removes the banner and not the
  // panel's disabling.
  button->Click();
  EXPECT_TRUE(SimulatedAds::Banners().empty());
}

// ---- reload timer ----

class ReloadTimerTest : public AdsTest {
 protected:
  // Game times at which the controller was asked to reload, over `seconds`.
  // Loads fail, which leaves the Facebook status as the reload wrote it.
  std::vector<float> Reloads(float seconds) {
    config.defaults.failLoads = true;
    SimulatedAds::Configure(config);
    AdsSequence* ads = MakeAds();
    ads->InspectorRewardAdsInit({"FACEBOOKREWARDED"}, 3);
    GameObject::Create("Reload")->AddComponent<LoadRewarded>();
    // Measured from here, because game time may already have advanced when the timer is created.
    const float start = Time::time;
    std::vector<float> at;
    while (Time::time - start < seconds) {
      engine.RunFrames(1);
      if (adAvailable::FbRewardLoaded == "called") {
        at.push_back(Time::time - start);
        // Put back so that the next "called" can be told from this one; otherwise each following
        // frame would count as another reload.
        adAvailable::FbRewardLoaded = "Failed";
      }
    }
    return at;
  }
};

TEST_F(ReloadTimerTest, FirstReloadAfterTenSecondsThenEveryFive) {
  // Must be set before Reloads creates the timer, since the timer depends on the network state at
  // its start.
  AdsSequence::Internet_Available = true;
  const auto at = Reloads(21.0f);
  // Reloads fall at about 10, 15 and 20 seconds; a fourth would come at about 25, beyond the 21
  // watched.
  ASSERT_EQ(at.size(), 3u);
  constexpr float frame = 1.0f / 60.0f;
  EXPECT_NEAR(at[0], 10.0f, 2 * frame);
  // Each later wait takes the five seconds plus about one frame before it starts over; the
  // tolerance of two frames allows for rounding to whole frames.
  EXPECT_NEAR(at[1] - at[0], 5.0f + frame, 2 * frame);
  EXPECT_NEAR(at[2] - at[1], 5.0f + frame, 2 * frame);
}

// Sixteen seconds would cover the reloads at 10 and 15 seconds, so an empty result means that the
// timer did not run at all.
TEST_F(ReloadTimerTest, NeverReloadsWithoutANetworkAtStart) { EXPECT_TRUE(Reloads(16.0f).empty()); }

}  // namespace
}  // namespace wildkin::test
