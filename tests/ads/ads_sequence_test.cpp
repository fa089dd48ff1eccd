// The mediation core: lists from the feed's words, the interstitial rotation,
// the API-level ceiling, ids, banners, the reward event and the requests it
// must refuse.

#include <gtest/gtest.h>

#include <ostream>

#include "ads/ad_available.h"
#include "ads/admob_init.h"
#include "ads/admobrewarded_init.h"
#include "ads/facebook_init.h"
#include "ads/facebook_reward.h"
#include "ads_test.h"
#include "platform/sdk/ads/applovin_sdk.h"
#include "platform/store/stores.h"

namespace wildkin::test {
namespace {

using I = MyInterstitialAdsMediation;
using R = MyRewardedVideoAdsMediation;

struct WordsCase {
  std::vector<std::string> words;
  std::vector<I> entries;
  // Prints only the first word, so two cases that begin alike look the same in the output.
  friend std::ostream& operator<<(std::ostream& os, const WordsCase& c) {
    return os << (c.words.empty() ? "none" : c.words[0] + ",...");
  }
};

class InterstitialWordsTest : public AdsTest, public ::testing::WithParamInterface<WordsCase> {};

// Names must match in case and blanks. A lower-case name and "EMPTY" both give value 0, and a
// number in text gives that value, so "7" becomes I{7} even if it has no name.
TEST_P(InterstitialWordsTest, EachWordBecomesTheValueNamedExactly) {
  AdsSequence* ads = MakeAds();
  ads->InspectorInterstitialAdsInit(GetParam().words, 2);
  const auto& scene = ads->scenesArray[2];
  // The list must exist even when the feed sends no words: the last case expects an empty list,
  // which is not the same as a placement that was never configured.
  ASSERT_TRUE(scene.interstialScene.interstitialAndVideoDetails);
  EXPECT_EQ(*scene.interstialScene.interstitialAndVideoDetails, GetParam().entries);
  EXPECT_EQ(scene.placeholderName, AdsPlacement::OnFailure);
}

// "a,b" split on the comma keeps the blank of "a, b" in the second word.
INSTANTIATE_TEST_SUITE_P(
    Words, InterstitialWordsTest,
    ::testing::Values(WordsCase{{"ADMOBINTERSTITIAL", "LUMOADS"}, {I::ADMOBINTERSTITIAL, I::LUMOADS}},
                      WordsCase{{"ADMOBINTERSTITIAL", " LUMOADS"}, {I::ADMOBINTERSTITIAL, I::FACEBOOKINTERSTITIAL}},
                      WordsCase{{"admobinterstitial", "EMPTY", "7"}, {I{0}, I{0}, I{7}}},
                      WordsCase{{"INTERSTITIAL_CROSSPROMO", "VUNGLEINTERSTITIAL", "CHARTBOOST", "APPLOVININTERSTITIAL"},
                                {I::INTERSTITIAL_CROSSPROMO, I::VUNGLEINTERSTITIAL, I::CHARTBOOST,
                                 I::APPLOVININTERSTITIAL}},
                      WordsCase{{}, {}}));

// The same word can mean different things per list: "LUMOADS", an interstitial name, becomes the
// rewarded entry here, and "EMPTY" becomes FacebookNative in the native list.
TEST_F(AdsTest, RewardedAndNativeWordsUseTheirOwnEnumerations) {
  AdsSequence* ads = MakeAds();
  ads->InspectorRewardAdsInit({"FACEBOOKREWARDED", "VUNGLEREWARDED", "LUMOADS", "4"}, 3);
  ads->InspectorNativeAdsInit({"AdmobNative", "EMPTY"}, 1);
  EXPECT_EQ(*ads->scenesArray[3].rewardedScene.RewardedVideoDetails,
            (std::vector<R>{R::FACEBOOKREWARDED, R::VUNGLEREWARDED, R::LUMOADSREWARDEDVIDEO, R{4}}));
  EXPECT_EQ(*ads->scenesArray[1].nativeAdScene.NativeDetails,
            (std::vector<MyNativeAdsMediation>{MyNativeAdsMediation::AdmobNative, MyNativeAdsMediation::FacebookNative}));
  EXPECT_EQ(ads->scenesArray[1].placeholderName, AdsPlacement::None);  // native lists leave it
}

// ---- interstitial rotation, observed through what the simulated SDKs show ----

TEST_F(AdsTest, FirstRequestTriesToTheEndAndTheNextWrapsToTheFirstEntry) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{0, "admob-unit"}}));
  // Lets the Admob ad load first; without it the third entry would have nothing to show either.
  Pump();
  ads->InspectorInterstitialAdsInit({"APPLOVININTERSTITIAL", "CHARTBOOST", "ADMOBINTERSTITIAL"}, 0);

  ads->ShowInterstitialAds(0);
  EXPECT_TRUE(ads->run);
  // Sub_scene holds the index of the last entry tried. Entries 0 and 1 had no ad, so the request
  // went on to index 2 and stopped there.
  EXPECT_EQ(ads->Sub_scene[0], 2);
  EXPECT_EQ(ShowsOf("admob"), 1u);
  Pump();

  // Applovin has an ad now; the next request must start at the first entry.
  ApplovinSdk::SetSdkKey("key");
  ApplovinSdk::InitializeSdk();
  ApplovinSdk::PreloadInterstitial();
  Pump();
  // The last index, 2, was the end of the list, so this request begins again at 0, finds Applovin
  // loaded and leaves Admob alone.
  ads->ShowInterstitialAds(0);
  EXPECT_EQ(ads->Sub_scene[0], 0);
  EXPECT_EQ(ShowsOf("applovin"), 1u);
  EXPECT_EQ(ShowsOf("admob"), 1u);
}

TEST_F(AdsTest, LaterRequestStartsAfterTheLastTriedAndNeverWrapsWithinItself) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{0, "admob-unit"}}));
  Pump();
  ads->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL", "CHARTBOOST", "VUNGLEINTERSTITIAL"}, 1);

  ads->ShowInterstitialAds(1);
  EXPECT_EQ(ads->Sub_scene[1], 0);
  Pump();  // the admob ad closed and the next one loaded

  ads->ShowInterstitialAds(1);  // B and C show nothing; A is not asked again
  EXPECT_FALSE(ads->run);
  // The request began after index 0, tried 1 and 2 and stopped at the end. It does not go back to
  // the loaded Admob ad at 0 within the same request.
  EXPECT_EQ(ads->Sub_scene[1], 2);
  // k keeps the enumeration value of the last network tried, not its position in the list.
  EXPECT_EQ(ads->k, static_cast<int>(I::VUNGLEINTERSTITIAL));
  EXPECT_EQ(ShowsOf("admob"), 1u);

  ads->ShowInterstitialAds(1);  // wraps to A at its start
  EXPECT_EQ(ads->Sub_scene[1], 0);
  EXPECT_EQ(ShowsOf("admob"), 2u);
  // A request stores its own placement number in its slot; -1 marks a placement that has not been
  // asked for yet.
  EXPECT_EQ(ads->sceneNumb[1], 1);
  EXPECT_EQ(ads->sceneNumb[0], -1);  // other placements untouched
}

TEST_F(AdsTest, OneEntryListTriesThatEntryOncePerRequest) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{0, "admob-unit"}}));
  Pump();
  ads->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, 4);
  for (int request = 1; request <= 3; ++request) {
    ads->ShowInterstitialAds(4);
    // Index 0 is both the first entry and the end, so each request wraps to it and tries it once.
    // The pump below has the next ad ready for the following pass.
    EXPECT_EQ(ads->Sub_scene[4], 0);
    EXPECT_EQ(ShowsOf("admob"), static_cast<size_t>(request));
    Pump();
  }
}

TEST_F(AdsTest, ShorterListFromALaterConfigurationWrapsInsteadOfReadingPastIt) {
  AdsSequence* ads = MakeAds();
  ads->InspectorInterstitialAdsInit({"CHARTBOOST", "CHARTBOOST", "CHARTBOOST", "CHARTBOOST"}, 0);
  ads->ShowInterstitialAds(0);
  // None of the four entries has an ad, so the rotation ends on the last index.
  ASSERT_EQ(ads->Sub_scene[0], 3);
  ads->InspectorInterstitialAdsInit({"CHARTBOOST", "VUNGLEINTERSTITIAL"}, 0);
  ads->ShowInterstitialAds(0);
  // The remembered index 3 lies outside the new list of two, so the request starts at 0, tries
  // both entries and ends at 1.
  EXPECT_EQ(ads->Sub_scene[0], 1);
  EXPECT_EQ(ads->k, static_cast<int>(I::VUNGLEINTERSTITIAL));
}

TEST_F(AdsTest, ErrorWhileTryingANetworkEndsTheRequestSilently) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{0, "admob-unit"}}));
  Pump();
  // No promo image component in the scene: asking it is an error.
  ads->InspectorInterstitialAdsInit({"INTERSTITIAL_CROSSPROMO", "ADMOBINTERSTITIAL"}, 0);
  ads->ShowInterstitialAds(0);
  EXPECT_FALSE(ads->run);
  // The error came at entry 0 and ended the request there. Admob at entry 1 had a loaded ad but
  // was not asked, and the caller saw no exception.
  EXPECT_EQ(ads->Sub_scene[0], 0);
  EXPECT_EQ(ShowsOf("admob"), 0u);
}

// ---- the API-level ceiling ----

struct CeilingCase {
  int apiLevel;
  // Text, as the feed delivers it.
  const char* feedCeiling;  // null: no "apiLevel" in the feed
  bool shows;
  friend std::ostream& operator<<(std::ostream& os, const CeilingCase& c) {
    return os << "api " << c.apiLevel << " ceiling " << (c.feedCeiling ? c.feedCeiling : "default");
  }
};

class CeilingTest : public AdsTest, public ::testing::WithParamInterface<CeilingCase> {};

TEST_P(CeilingTest, AdsOfEveryKindOnlyBelowTheCeiling) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{0, "inter"}, {1, "rewarded"}, {2, "banner"}}));
  ads->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, 0);
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);
  if (GetParam().feedCeiling) ads->ApiLevel(GetParam().feedCeiling);
  // Written over directly, so that the result does not depend on the system the test runs on.
  ads->apiLevel = GetParam().apiLevel;
  Pump();

  ads->ShowInterstitialAds(0);
  EXPECT_EQ(ads->Sub_scene[0], 0);  // the rotation advances either way
  // Finishes the interstitial before the rewarded video is asked for, so the two shows cannot get
  // in each other's way.
  Pump();
  ads->ShowRewardedAds(3);
  Pump();
  ads->ShowBannerAds(1);
  // One interstitial and one rewarded video, or neither; the banner is counted separately.
  EXPECT_EQ(SimulatedAds::Shows().size(), GetParam().shows ? 2u : 0u);
  EXPECT_EQ(SimulatedAds::Banners().size(), GetParam().shows ? 1u : 0u);
}

// The comparison is strict: with the default ceiling of 30, level 29 shows ads and 30 does not,
// while a ceiling of 40 lets 30 through. Level 0 also counts as below.
INSTANTIATE_TEST_SUITE_P(Levels, CeilingTest,
                         ::testing::Values(CeilingCase{30, nullptr, false}, CeilingCase{29, nullptr, true},
                                           CeilingCase{30, "40", true}, CeilingCase{29, "40", true},
                                           CeilingCase{0, nullptr, true}));

TEST(AdsApiLevel, ReadFromTheThreeCharactersAfterTheFirstDash) {
  struct Case {
    const char* os;
    // Empty when the text holds no usable level.
    std::optional<int32_t> level;
  };
  // "API-29 (" yields "29 " and "API- 30" yields " 30", both valid with their blank. In the Linux
  // text the first dash is followed by "18-", which is no integer, and "API-2" has fewer than
  // three characters left.
  for (const Case& c : {Case{"Android OS 10 / API-29 (QKQ1.190910.002)", 29}, Case{"Android OS 11 / API- 30 (R)", 30},
                        Case{"Android OS 12 / API-31 (S)", 31}, Case{"Linux 6.1.0-18-amd64 x86_64", std::nullopt},
                        Case{"Unknown", std::nullopt}, Case{"API-2", std::nullopt}})
    EXPECT_EQ(AdsSequence::ParseApiLevel(c.os), c.level) << c.os;
}

TEST_F(AdsTest, ApiLevelThatIsNotAnIntegerKeepsTheCeiling) {
  AdsSequence* ads = MakeAds();
  // The refused value leaves the ceiling at its default, while blanks around a valid number are
  // accepted.
  EXPECT_FALSE(ads->ApiLevel("forty"));
  EXPECT_EQ(ads->apiLevelXml, 30);
  EXPECT_TRUE(ads->ApiLevel(" 40 "));
  EXPECT_EQ(ads->apiLevelXml, 40);
}

// ---- ids ----

TEST_F(AdsTest, IdTableIsKeptSavedAndStartsOnlyTheAdaptersWithAnId) {
  AdsSequence* ads = MakeAds();
  std::vector<std::string> ids(AdsSequence::kIdSlots);
  // Each slot carries its own number, so a field filled from the wrong slot shows at once which
  // one it was.
  for (int n = 0; n < AdsSequence::kIdSlots; ++n) ids[static_cast<size_t>(n)] = "id" + std::to_string(n);
  ids[7] = "";  // no Facebook interstitial
  // Makes the list shorter than the table; initialization must not read past its end.
  ids.resize(19);  // slot 19 absent
  ads->AdsIdsInit(ids);

  EXPECT_EQ(ads->AdIdList.AdmobInterstitialAdUnitID, "id0");
  EXPECT_EQ(ads->AdIdList.ApplovinID, "id4");
  EXPECT_EQ(ads->AdIdList.LumoadsAppID, "id5");
  EXPECT_EQ(ads->AdIdList.VungleRewardedId, "id16");
  EXPECT_EQ(ads->AdIdList.AdmobAppID, "id15");
  EXPECT_TRUE(ads->AdIdList.FacebookNativeId.empty());  // slot 9 is not copied
  // Slots without a copy in AdIdList are still saved.
  EXPECT_EQ(Stores::Progress().GetString("ID_9"), "id9");
  EXPECT_EQ(Stores::Progress().GetString("ID_7"), "");
  // The key is written even for the slot missing from the list, so the whole table is in the store
  // afterwards.
  EXPECT_TRUE(Stores::Progress().HasKey("ID_19"));

  EXPECT_EQ(ApplovinSdk::SdkKey(), "id4");
  EXPECT_EQ(ApplovinSdk::EventListener(), "AdsSequence");
  // An empty id in slot 7 means that this adapter never creates an ad object, whereas the rewarded
  // one with "id8" does.
  EXPECT_FALSE(ads->fb->interstitialAd);
  EXPECT_TRUE(ads->fbRewarded->rewardedVideoAd);
  EXPECT_EQ(ads->admobrewarded->adID, "id1");
}

TEST_F(AdsTest, FallbackUsesBuiltInListsAndTheIdsOfAnEarlierRun) {
  // Stands for the table saved by an earlier run, so it has to be in the store before the ids are
  // read back.
  Stores::Progress().SetString("ID_1", "saved-rewarded");
  Stores::Progress().SetString("ID_10", "not read");
  AdsSequence* ads = MakeAds();
  ads->InspectorInterstitialAdsInit_Withoutnet();
  ads->InspectorRewardAdsInit_Withoutnet();
  ads->InspectorNativeAdsInit_Withoutnet();
  ads->AdsIdsInit_withoutNet();

  for (const auto& scene : ads->scenesArray) {
    ASSERT_TRUE(scene.interstialScene.interstitialAndVideoDetails);
    EXPECT_EQ(scene.interstialScene.interstitialAndVideoDetails->size(), 4u);
    for (I v : *scene.interstialScene.interstitialAndVideoDetails) {
      // Only the number of entries and their range are checked, not their order, so this test does
      // not fix which networks a placement gets.
      EXPECT_GE(static_cast<int>(v), 0);
      EXPECT_LE(static_cast<int>(v), 4);
    }
  }
  EXPECT_EQ(*ads->scenesArray[3].rewardedScene.RewardedVideoDetails,
            (std::vector<R>{R::LUMOADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED, R::VUNGLEREWARDED}));
  // The built-in rewarded list belongs to placement 3; placement 0 stays unconfigured.
  EXPECT_FALSE(ads->scenesArray[0].rewardedScene.RewardedVideoDetails);
  EXPECT_EQ(ads->scenesArray[3].nativeAdScene.NativeDetails->size(), 2u);
  EXPECT_EQ(ads->admobrewarded->adID, "saved-rewarded");
  // Slot 10 was saved above, but the offline path does not load it into the table.
  EXPECT_TRUE(ads->AdIdList.FacebookBannerId.empty());
  EXPECT_FALSE(ads->admob->interstitial);  // no saved interstitial id
}

TEST_F(AdsTest, WithoutIdsNothingIsStartedAndSavedIdsAreNotUsed) {
  Stores::Progress().SetString("ID_1", "saved-rewarded");
  AdsSequence* ads = MakeAds();
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, 3);  // a feed with lists but no "IDs"
  ads->ShowRewardedAds(3);
  Pump();
  EXPECT_TRUE(ads->AdIdList.AdmobRewardedVideoAdUnitID.empty());
  // Saved ids are used only through AdsIdsInit_withoutNet; configuring a list does not fetch them.
  EXPECT_EQ(ads->admobrewarded->adID, "");
  EXPECT_TRUE(SimulatedAds::Shows().empty());
}

// ---- requests that show nothing ----

TEST_F(AdsTest, UnknownPlacementsAndRequestsBeforeConfigurationShowNothing) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{0, "inter"}, {1, "rewarded"}}));
  Pump();
  // Mixes valid placements that have no list yet with indexes that are negative or too large,
  // including 10, which is just past the end of sceneNumb.
  for (int placement : {-1, 0, 3, 4, 5, 9, 10, 1000}) {
    ads->ShowInterstitialAds(placement);
    ads->ShowRewardedAds(placement);
  }
  ads->InspectorInterstitialAdsInit({"ADMOBINTERSTITIAL"}, 7);  // ignored
  ads->InspectorRewardAdsInit({"ADMOBREWARDEDVIDEO"}, -1);
  ads->ShowInterstitialAds(7);
  EXPECT_TRUE(SimulatedAds::Shows().empty());
  // A refused request leaves no trace: all ten slots still hold -1.
  EXPECT_EQ(ads->sceneNumb, std::vector<int32_t>(10, -1));
}

TEST_F(AdsTest, RequestsToAControllerThatNeverWokeShowNothing) {
  // Built directly and not added to a game object, so the engine never wakes it and its setup has
  // not run. Each public call below has to cope with that.
  AdsSequence unwoken;
  unwoken.ShowInterstitialAds(0);
  unwoken.ShowRewardedAds(3);
  unwoken.ShowBannerAds(0);
  unwoken.DestroyBannerAds();
  unwoken.LoadRewarded();
  unwoken.InspectorInterstitialAdsInit({"LUMOADS"}, 0);
  EXPECT_TRUE(SimulatedAds::Shows().empty());
  EXPECT_TRUE(SimulatedAds::Banners().empty());
}

// ---- banners ----

TEST_F(AdsTest, BannerKindsReadTheSavedSlotTwo) {
  AdsSequence* ads = MakeAds();
  ads->AdsIdsInit(AdIds({{2, "banner-unit"}}));
  // Kind 2 shows nothing. Kind 1 is the smart-sized banner at the top and kind 0 the one that is
  // not, and both take their unit from slot 2.
  ads->ShowBannerAds(2);
  EXPECT_TRUE(SimulatedAds::Banners().empty());
  ads->ShowBannerAds(1);
  ads->ShowBannerAds(0);
  const auto banners = SimulatedAds::Banners();
  ASSERT_EQ(banners.size(), 2u);
  EXPECT_TRUE(banners[0].top && banners[0].smartSize);
  EXPECT_FALSE(banners[1].top);
  for (const auto& b : banners) EXPECT_EQ(b.unitId, "banner-unit");
  // One call removes both kinds.
  ads->NativeDestroy();
  EXPECT_TRUE(SimulatedAds::Banners().empty());
}

// ---- the reward event ----

TEST_F(AdsTest, RewardEventCallsEverySubscriberOnce) {
  AdsSequence* ads = MakeAds();
  ads->onRewardedVideoAdCompleted();  // nobody listening: nothing happens
  // Each counter listens from its construction on. The event fired before that is not delivered
  // late, so both end at 1 and not at 2.
  RewardCounter quest, selection;
  ads->onRewardedVideoAdCompleted();
  EXPECT_EQ(quest.count, 1);
  EXPECT_EQ(selection.count, 1);
}

TEST_F(AdsTest, ControllerIsTheRewardedServiceAndASecondOneRemovesItself) {
  AdsSequence* ads = MakeAds();
  EXPECT_EQ(RewardedAds::service, ads);
  EXPECT_EQ(AdsSequence::instance.get(), ads);
  auto* second = GameObject::Create("Second")->AddComponent<AdsSequence>();
  // The second controller gives way during this frame. Its whole game object goes, so the pointer
  // must not be used afterwards.
  engine.RunFrames(1);
  EXPECT_EQ(AdsSequence::instance.get(), ads);
  // The duplicate must not take over the service on its way out, or rewarded requests would lose
  // their receiver.
  EXPECT_EQ(RewardedAds::service, ads);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  (void)second;
}

}  // namespace
}  // namespace wildkin::test
