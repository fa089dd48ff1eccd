/*
 * Follows a feed from its XML text to the state it sets in AdsSequence, Promo_Image,
 * Icon_CrossPromo and SavedProgress. Some tests let a Reader fetch the feed, which takes several
 * frames and must be waited for; others start it with the network reported absent and hand text to
 * ApplyFeed, whose results can be checked at once. The failure tests separate three outcomes: a
 * request error applies fallback lists, while malformed XML or a missing network leaves the lists
 * unset.
 */
#include "promo/reader.h"

#include "ads/ads_sequence.h"
#include "platform/io/device_info.h"
#include "platform/io/network.h"
#include "promo/icon_cross_promo.h"
#include "promo/promo_image.h"
#include "promo_test.h"
#include "game/saved_progress.h"

namespace wildkin::test {
namespace {

using Inter = MyInterstitialAdsMediation;
using Rewarded = MyRewardedVideoAdsMediation;
using Native = MyNativeAdsMediation;

// All the network lists except onNative, which tests add or leave out on purpose. The trailing
// blank separates the next attribute when texts are joined.
constexpr const char* kLists =
    R"(MainMenu="ADMOBINTERSTITIAL,LUMOADS" OnSuccess="APPLOVININTERSTITIAL" OnFailure="CHARTBOOST" )"
    R"(LoadingScene1="INTERSTITIAL_CROSSPROMO" onReward="FACEBOOKREWARDED,ADMOBREWARDEDVIDEO" )";
// Each value carries the number of the slot it is saved in, so i4 belongs in slot 4 and i15 in
// slot 15. Numbers 6 and 11 to 14 have no attribute here.
constexpr const char* kAllIds =
    R"(AdmobInterstitialAdUnitID="i0" AdmobRewardedVideoAdUnitID="i1" AdmobBannerAdUnitID="i2" )"
    R"(AdmobNativeAdUnitID="i3" AdmobAppID="i15" ApplovinID="i4" LumoadsAppID="i5" )"
    R"(FacebookInterstitialUnitId="i7" FacebookRewardedUnitId="i8" FacebookNativeId="i9" FacebookBannerId="i10" )";
// The picture addresses have no scheme, so they must be resolved against the feed server. The x in
// BannerData is there to show that its parts are not read as numbers.
constexpr const char* kRest =
    R"(storeLink="https://s.example/a" imgLinks="p/a.png" IconStoreLinks="https://s.example/i" )"
    R"(IconImgLinks="i/a.png" apiLevel="33" BannerData="320,50,x,7" moreURL="https://m.example" )"
    R"(rateURL="https://r.example")";

std::string Feed(const std::string& elements) { return "<Feed>" + elements + "</Feed>"; }
std::string Ids(const std::string& attributes) { return "<IDs " + attributes + "/>"; }

class ReaderTest : public PromoTest {
 protected:
  void SetUp() override {
    PromoTest::SetUp();
    // Makes the result independent of the machine's real connection.
    Network::SetOverride(true);
    ads = GameObject::Create("Ads")->AddComponent<AdsSequence>();
    promo = GameObject::Create("Promo")->AddComponent<Promo_Image>();
    icons = GameObject::Create("Icons")->AddComponent<Icon_CrossPromo>();
    // Lets the three components run their start steps before a reader hands them anything.
    engine.RunFrames(1);
  }
  void TearDown() override {
    // The override is not tied to the fixture object, so it has to be lifted here or it would
    // carry over into later tests.
    Network::SetOverride(std::nullopt);
    PromoTest::TearDown();
  }

  // A reader of the local server's feed; it starts in the next frame.
  Reader* StartReader(float timeout = 10.0f) {
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    // Both fields are set before the frame below, because the reader starts in that frame and
    // builds its url from feedServer.
    reader->feedServer = server.Url("/");
    reader->requestTimeout = timeout;
    engine.RunFrames(1);
    return reader;
  }
  // A reader that has not asked for anything, for applying texts directly.
  Reader* IdleReader() {
    // The network is reported absent only for the frame in which the reader starts, so it sends no
    // request. feedServer is still set, so relative picture addresses resolve as usual.
    Network::SetOverride(false);
    Reader* reader = StartReader();
    Network::SetOverride(true);
    return reader;
  }
  void ServeFeed(const std::string& text, int status = 200) {
    server.Serve("/AdsXML/" + DeviceInfo::PackageIdentifier() + ".xml", text, "text/xml", status);
  }

  // Placement 0 is MainMenu, 1 OnSuccess, 2 OnFailure and 4 LoadingScene1. An empty optional means
  // that no list was applied, which is not the same as a list without entries.
  std::optional<std::vector<Inter>> Interstitials(int placement) {
    return ads->scenesArray[static_cast<size_t>(placement)].interstialScene.interstitialAndVideoDetails;
  }
  // The rewarded and the native list are both read from placement 3.
  std::optional<std::vector<Rewarded>> RewardedList() {
    return ads->scenesArray[3].rewardedScene.RewardedVideoDetails;
  }
  std::optional<std::vector<Native>> NativeList() { return ads->scenesArray[3].nativeAdScene.NativeDetails; }
  // AdsIdsInit saves every slot and starts the adapters in one step, so an
  // unwritten key means it was not called.
  static bool IdsSaved() { return Stores::Progress().HasKey(SavedProgress::AdId(0)); }

  AdsSequence* ads = nullptr;
  Promo_Image* promo = nullptr;
  Icon_CrossPromo* icons = nullptr;
};

TEST_F(ReaderTest, AFeedConfiguresTheMediationAndThePromotions) {
  ServeFeed(Feed(Ids(std::string(kLists) + R"(onNative="AdmobNative" testAds="true" )" + kAllIds + kRest)));
  server.Start();
  Reader* reader = StartReader();
  EXPECT_EQ(reader->url, server.Url("/AdsXML/com.wildkin.game.xml"));
  EXPECT_TRUE(AdsSequence::Internet_Available);
  // The checks below run without further waiting, so they also need the rest of the feed to be
  // applied in the same step as the ids.
  ASSERT_TRUE(Pump([&] { return IdsSaved(); }));

  EXPECT_EQ(Interstitials(0), (std::vector<Inter>{Inter::ADMOBINTERSTITIAL, Inter::LUMOADS}));
  EXPECT_EQ(Interstitials(1), (std::vector<Inter>{Inter::APPLOVININTERSTITIAL}));
  EXPECT_EQ(Interstitials(2), (std::vector<Inter>{Inter::CHARTBOOST}));
  EXPECT_EQ(Interstitials(4), (std::vector<Inter>{Inter::INTERSTITIAL_CROSSPROMO}));
  EXPECT_EQ(RewardedList(), (std::vector<Rewarded>{Rewarded::FACEBOOKREWARDED, Rewarded::ADMOBREWARDEDVIDEO}));
  EXPECT_EQ(NativeList(), (std::vector<Native>{Native::AdmobNative}));
  EXPECT_TRUE(ads->Test_Ads);
  EXPECT_EQ(ads->AdIdList.ApplovinID, "i4");
  EXPECT_EQ(ads->AdIdList.AdmobAppID, "i15");
  // Slots without an attribute in the feed, 6 and 11 to 14, read back as empty strings.
  const char* slots[] = {"i0", "i1", "i2", "i3", "i4", "i5", "", "i7", "i8", "i9", "i10", "", "", "", "", "i15"};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(SavedProgress::GetAdId(n), slots[n]) << n;
  EXPECT_EQ(ads->apiLevelXml, 33);
  EXPECT_EQ(ads->BannerValus, (std::vector<std::string>{"320", "50", "x", "7"})) << "kept as words";
  EXPECT_EQ(ads->moreURL, "https://m.example");
  EXPECT_EQ(ads->rateURL, "https://r.example");
  // Picture addresses without a scheme are on the feed server.
  EXPECT_EQ(promo->store_Ids, (std::vector<std::string>{"https://s.example/a"}));
  EXPECT_EQ(promo->img_Links, (std::vector<std::string>{server.Url("/p/a.png")}));
  EXPECT_EQ(icons->img_Links, (std::vector<std::string>{server.Url("/i/a.png")}));
  EXPECT_NE(Reader::xmlObj, nullptr);
}

TEST_F(ReaderTest, AMissingNativeListKeepsTheOtherListsButTakesNoIds) {
  Reader* reader = IdleReader();
  // kLists has no onNative. The lists found are still applied and the call still returns true, but
  // the ids are not taken.
  ASSERT_TRUE(reader->ApplyFeed(Feed(Ids(std::string(kLists) + kAllIds + kRest))));
  EXPECT_TRUE(Interstitials(0).has_value());
  EXPECT_TRUE(Interstitials(4).has_value());
  EXPECT_TRUE(RewardedList().has_value());
  EXPECT_FALSE(NativeList().has_value());
  EXPECT_FALSE(IdsSaved()) << "no ids taken, no adapter started";
  EXPECT_TRUE(ads->AdIdList.ApplovinID.empty());
  // Groups 3 to 7 still ran.
  EXPECT_EQ(promo->store_Ids.size(), 1u);
  EXPECT_EQ(icons->store_Ids.size(), 1u);
  EXPECT_EQ(ads->apiLevelXml, 33);
  EXPECT_EQ(ads->BannerValus.size(), 4u);
  EXPECT_EQ(ads->rateURL, "https://r.example");
}

TEST_F(ReaderTest, TwoElementsShareTheAdIdTable) {
  Reader* reader = IdleReader();
  const std::string lists = std::string(kLists) + R"(onNative="FacebookNative" )";
  // The second element names only ApplovinID. It replaces i4 in slot 4, while i0 and i8 from the
  // first element remain, since the table is added to and not cleared between elements.
  ASSERT_TRUE(reader->ApplyFeed(Feed(Ids(lists + kAllIds) + Ids(lists + R"(ApplovinID="second")"))));
  EXPECT_EQ(ads->AdIdList.ApplovinID, "second");
  EXPECT_EQ(ads->AdIdList.AdmobInterstitialAdUnitID, "i0") << "the first element's ids stay";
  EXPECT_EQ(ads->AdIdList.FacebookRewardedUnitId, "i8");
  EXPECT_EQ(SavedProgress::GetAdId(4), "second");
  EXPECT_EQ(SavedProgress::GetAdId(0), "i0");
  EXPECT_TRUE(Stores::Progress().HasKey(SavedProgress::AdId(19))) << "all 20 slots saved again";
}

TEST_F(ReaderTest, SettingsReadFromTheirWords) {
  // testAdsBefore matters because an unrecognised word leaves the setting as it was: yes keeps
  // true, and true with a leading blank keeps false. For recognised words it starts at the
  // opposite of the expected value, so the change is visible.
  struct Case {
    const char* attributes;
    bool testAdsBefore;
    bool testAdsAfter;
    std::vector<Inter> mainMenu;
  };
  const Case cases[] = {
      {R"(testAds="TRUE")", false, true, {Inter::ADMOBINTERSTITIAL, Inter::LUMOADS}},
      {R"(testAds="False")", true, false, {Inter::ADMOBINTERSTITIAL, Inter::LUMOADS}},
      {R"(testAds="yes")", true, true, {Inter::ADMOBINTERSTITIAL, Inter::LUMOADS}},
      {R"(testAds=" true")", false, false, {Inter::ADMOBINTERSTITIAL, Inter::LUMOADS}},
  };
  Reader* reader = IdleReader();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    ads->Test_Ads = c.testAdsBefore;
    // There is no onNative here, so testAds takes effect even in a feed whose ids are not taken.
    ASSERT_TRUE(reader->ApplyFeed(Feed(Ids(std::string(kLists) + c.attributes))));
    EXPECT_EQ(ads->Test_Ads, c.testAdsAfter);
    EXPECT_EQ(Interstitials(0), c.mainMenu) << "the lists do not depend on testAds";
  }
}

TEST_F(ReaderTest, ListsSplitAtEveryCommaAndUnknownWordsReadAsTheFirstNetwork) {
  Reader* reader = IdleReader();
  ASSERT_TRUE(reader->ApplyFeed(Feed(Ids(
      R"(MainMenu="" OnSuccess="LUMOADS, ADMOBINTERSTITIAL" OnFailure=",," LoadingScene1="lumoads" )"
      R"(onReward="" onNative="AdmobNative,"/>)"))));
  EXPECT_EQ(Interstitials(0), (std::vector<Inter>{Inter::FACEBOOKINTERSTITIAL})) << "an empty list is one word";
  // The blank after the comma stays part of the second word, which therefore matches no network
  // name.
  EXPECT_EQ(Interstitials(1), (std::vector<Inter>{Inter::LUMOADS, Inter::FACEBOOKINTERSTITIAL})) << "blanks count";
  // Two commas cut the text into three empty words, and each of them reads as the first network.
  EXPECT_EQ(Interstitials(2), (std::vector<Inter>(3, Inter::FACEBOOKINTERSTITIAL)));
  EXPECT_EQ(Interstitials(4), (std::vector<Inter>{Inter::FACEBOOKINTERSTITIAL})) << "case counts";
  // The trailing comma adds one more, empty word, which reads as FacebookNative.
  EXPECT_EQ(NativeList(), (std::vector<Native>{Native::AdmobNative, Native::FacebookNative}));
}

TEST_F(ReaderTest, ARequestErrorAppliesTheFallback) {
  struct Case {
    const char* base;
    float timeout;
  };
  // Three ways for a request to fail: an error status, no answer within the timeout, and a body
  // that is too large.
  const Case cases[] = {{"/missing/", 10.0f}, {"/slow/", 0.3f}, {"/big/", 10.0f}};
  server.server().Get("/slow/AdsXML/com.wildkin.game.xml", [&](const httplib::Request&, httplib::Response& res) {
    // Holds the answer back past the 0.3 timeout. TearDown opens the gate, so this handler can
    // finish before the server stops.
    gate.Wait();
    res.set_content(Feed(Ids(kLists)), "text/xml");
  });
  // The blanks alone fill the limit, and the 13 characters of the Feed tags push the body over it.
  server.Serve("/big/AdsXML/com.wildkin.game.xml", Feed(std::string(Reader::kMaxFeedBytes, ' ')), "text/xml");
  server.Serve("/missing/AdsXML/com.wildkin.game.xml", "gone", "text/plain", 404);
  server.Start();
  // Plays the part of an earlier run, whose saved ids the fallback is expected to pick up.
  SavedProgress::SetAdId(4, "saved-applovin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    ScopedLogCapture log;
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    reader->feedServer = server.Url(c.base);
    reader->requestTimeout = c.timeout;
    // The reader before this one left the fallback in place. Without the reset, the wait below
    // would end at once in the second and third case.
    ads->scenesArray[3].rewardedScene.RewardedVideoDetails.reset();
    ASSERT_TRUE(Pump([&] { return RewardedList().has_value(); }));
    EXPECT_TRUE(log.Contains("Error"));
    // The fallback fills all five placements, including 3, with four networks each.
    for (int p : {0, 1, 2, 3, 4}) EXPECT_EQ(Interstitials(p)->size(), 4u) << p;
    EXPECT_EQ(RewardedList(), (std::vector<Rewarded>{Rewarded::LUMOADSREWARDEDVIDEO, Rewarded::ADMOBREWARDEDVIDEO,
                                                     Rewarded::FACEBOOKREWARDED, Rewarded::VUNGLEREWARDED}));
    EXPECT_EQ(ads->AdIdList.ApplovinID, "saved-applovin") << "ids saved by an earlier run";
    EXPECT_TRUE(promo->store_Ids.empty()) << "promotions stay empty";
  }
}

TEST_F(ReaderTest, AFeedThatIsNotXmlConfiguresNothing) {
  // The IDs element is never closed, but its lists are valid, so applying even a part of the text
  // would show in the checks below.
  ServeFeed("<Feed><IDs " + std::string(kLists) + R"(onNative="AdmobNative"></Feed>)");
  server.Start();
  ScopedLogCapture log;
  StartReader();
  ASSERT_TRUE(Pump([&] { return log.Contains("not well-formed XML"); }));
  // More frames, so that a fallback applied late would still be noticed.
  engine.RunFrames(5);
  for (int p : {0, 1, 2, 3, 4}) EXPECT_FALSE(Interstitials(p).has_value()) << p;
  EXPECT_FALSE(RewardedList().has_value()) << "not the fallback either";
  EXPECT_EQ(Reader::xmlObj, nullptr);
}

TEST_F(ReaderTest, WithoutANetworkNothingIsAskedFor) {
  ServeFeed(Feed(Ids(kLists)));
  server.Start();
  // Set to true first, so that finding false afterwards proves the reader wrote it.
  AdsSequence::Internet_Available = true;
  Network::SetOverride(false);
  ScopedLogCapture log;
  Reader* reader = StartReader();
  engine.RunFrames(30);
  EXPECT_TRUE(log.Contains("Internet Not Available..."));
  EXPECT_FALSE(AdsSequence::Internet_Available);
  EXPECT_EQ(served, 0);
  EXPECT_FALSE(Interstitials(0).has_value());
  // The reader's own table keeps its 20 empty entries.
  EXPECT_EQ(reader->Adids, std::vector<std::string>(20));
}

TEST_F(ReaderTest, PictureAddressesOfARemoteFeed) {
  Reader* reader = IdleReader();
  EXPECT_EQ(reader->PictureAddress("p/a.png"), server.Url("/p/a.png"));
  // An address that already has a web scheme is passed on unchanged.
  EXPECT_EQ(reader->PictureAddress("https://cdn.example/a.png"), "https://cdn.example/a.png");
  // The scheme is recognised whatever its case, and a refused address becomes an empty string.
  EXPECT_EQ(reader->PictureAddress("FILE:///etc/passwd"), "") << "a remote feed may not name local files";
  reader->feedServer.clear();  // the bundled feed is local itself
  EXPECT_EQ(reader->PictureAddress("p/a.png").rfind("file://", 0), 0u);
}

TEST_F(ReaderTest, TheBundledFeedShowsPromotionsOffline) {
  // Starts as true, so the value set by the bundled feed can be told from the initial one.
  ads->Test_Ads = true;
  // feedServer keeps its default here, which makes the reader take the bundled feed through a file
  // address.
  auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
  auto* widget = HiddenImage("PromoImage", nullptr);
  // Promo_Image ran its start step in SetUp and will not hide this widget, so the widget is
  // created hidden.
  promo->promoImage = widget;
  engine.RunFrames(1);
  EXPECT_EQ(reader->url.rfind("file://", 0), 0u);
  ASSERT_TRUE(Pump([] {
    return !SavedProgress::GetImageName(2).empty() && !SavedProgress::GetIconImageName(2).empty();
  }));
  EXPECT_FALSE(ads->Test_Ads) << "the bundled feed asks for real ads";
  EXPECT_TRUE(IdsSaved());
  EXPECT_TRUE(promo->showPopUp(Promo_Image::kSmallPromo));
  EXPECT_TRUE(widget->gameObject().activeSelf());
  // The draw is not seeded, so the width has to hold for whichever bundled promotion comes up.
  EXPECT_EQ(widget->sprite->rect.width, 96.0f);
}

}  // namespace
}  // namespace wildkin::test
