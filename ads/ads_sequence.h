#pragma once
// The one scene-independent controller of all advertising: per placement an
// ordered list of networks per ad kind, the networks' ids and one adapter per
// network. A show request walks the placement's list and asks each network's
// adapter in turn until one shows. The promotion feed configures it at start;
// until then every request shows nothing.
//
// It is the game's rewarded-video service (RewardedAds::service), so screens
// ask RewardedAds::Request and subscribe to onRewardedVideoAdCompletedEvent
// without knowing the mediation. The event is raised on the main thread: the
// adapters carry every SDK event there before they act on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_network_ids.h"
#include "ads/ads_mediation.h"
#include "ads/rewarded_ads.h"
#include "behaviours/lumo_singleton_persistent.h"

namespace wildkin {

class AdmobInit;
class AdmobrewardedInit;
class AdmobBanner;
class FacebookInit;
class FacebookReward;
class LumoInit;
class ApplovinInit;
class ChartboostInit;
class Vungle_Ads;
class VungleRewarded_Ads;

class AdsSequence : public QuarrystoneLibrary::Utilities::LumoSingletonPersistent<AdsSequence>,
                    public wildkin::RewardedAds {
 public:
  // Mediation list holders of one placement; a list is absent until configured.
  struct InterstitialAds {
    std::optional<std::vector<MyInterstitialAdsMediation>> interstitialAndVideoDetails;
  };
  // Named as designed; inside this class it hides the service interface of
  // the same name, which is written wildkin::RewardedAds here.
  struct RewardedAds {
    std::optional<std::vector<MyRewardedVideoAdsMediation>> RewardedVideoDetails;
  };
  struct BannerAds {
    std::optional<std::vector<MyBannerAdsMediation>> bannerDetail;  // never filled
  };
  struct NativeAds {
    std::optional<std::vector<MyNativeAdsMediation>> NativeDetails;
  };
  struct AdScene {
    AdsPlacement placeholderName = AdsPlacement::None;
    InterstitialAds interstialScene;
    RewardedAds rewardedScene;
    std::optional<BannerAds> bannerScene;  // never created
    NativeAds nativeAdScene;
  };

  static constexpr int kPlacementCount = 5;
  static constexpr int kRotationSlots = 10;
  static constexpr int kIdSlots = 20;
  static constexpr int kDefaultApiCeiling = 30;

  AdsSequence();
  ~AdsSequence() override;

  // Editor, then the feed's "testAds": the adapters ask the SDKs for their
  // published test ads.
  bool Test_Ads = false;
  std::vector<AdScene> scenesArray;  // one per placement 0..4, made at wake-up
  AdNetworkIDs AdIdList;

  // The device could reach a network when the feed was asked for (feed reader).
  static inline bool Internet_Available = false;

  bool run = false;          // the last interstitial attempt showed an ad
  bool runRewarded = false;  // the last rewarded attempt showed an ad
  std::vector<int32_t> sceneNumb;  // per placement: -1 until its first interstitial request
  std::vector<int32_t> Sub_scene;  // per placement: list index of the network tried last

  std::unique_ptr<AdmobInit> admob;
  std::unique_ptr<AdmobrewardedInit> admobrewarded;
  std::unique_ptr<LumoInit> lumo;
  std::unique_ptr<ApplovinInit> applovin;
  std::unique_ptr<FacebookInit> fb;
  std::unique_ptr<AdmobBanner> admobBanner;
  std::unique_ptr<ChartboostInit> CBinit;
  std::unique_ptr<Vungle_Ads> vungle_init;
  std::unique_ptr<VungleRewarded_Ads> vungle_reward;
  std::unique_ptr<FacebookReward> fbRewarded;

  // `instance` (the live controller) comes from the persistent single-instance base.

  std::string version;  // the operating-system description
  int32_t apiLevel = 0;  // read from `version`; 0 when unreadable
  int32_t apiLevelXml = kDefaultApiCeiling;  // ads only while apiLevel < apiLevelXml
  std::vector<std::string> BannerValus;  // positioned banner: width, height, x, y
  std::string moreURL;  // kept for other screens
  std::string rateURL;  // kept for other screens
  bool SneAssign = false;  // first step of the running interstitial request
  int32_t k = -1;          // value of the network being tried

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Requests from the game.
  void ShowInterstitialAds(int S_no);
  void ShowRewardedAds(int i) override;
  // 0 positioned banner, 1 top banner, anything else nothing.
  void ShowBannerAds(int i);
  void DestroyBannerAds();
  void NativeDestroy();
  // Reloads the rewarded networks of placement 3 whose status is "Failed".
  void LoadRewarded();
  // Some rewarded network reports a loaded video.
  bool IsRewardedReady() override;

  // Raised by the adapters, on the main thread, once per earned reward.
  void onRewardedVideoAdCompleted();

  // Configuration by the feed reader.
  void InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index);
  void InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index);
  void InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index);
  // The 20-slot ad id table: kept, saved under "ID_" + slot, adapters started.
  void AdsIdsInit(const std::vector<std::string>& id);
  // Fallbacks when the feed request failed, called in this order.
  void InspectorInterstitialAdsInit_Withoutnet();
  void InspectorRewardAdsInit_Withoutnet();
  void InspectorNativeAdsInit_Withoutnet();
  void AdsIdsInit_withoutNet();
  // apiLevelXml = the decimal integer in `value`; false (nothing changed) when
  // `value` is not one.
  bool ApiLevel(const std::string& value);
  void bannerData(const std::vector<std::string>& bannerValues);

  // The API level in an operating-system description: the decimal integer in
  // the three characters after its first "-", blanks allowed; nullopt if none.
  static std::optional<int32_t> ParseApiLevel(const std::string& description);

  template <class V>
  void Reflect(V& v) {
    v("Test_Ads", Test_Ads);
    v("AdIdList", AdIdList);
  }

  static void Methods(MethodTable& m) {
    m.Add("ShowInterstitialAds", &AdsSequence::ShowInterstitialAds);
    m.Add("ShowRewardedAds", &AdsSequence::ShowRewardedAds);
    m.Add("ShowBannerAds", &AdsSequence::ShowBannerAds);
    m.Add("DestroyBannerAds", &AdsSequence::DestroyBannerAds);
    m.Add("NativeDestroy", &AdsSequence::NativeDestroy);
    m.Add("LoadRewarded", &AdsSequence::LoadRewarded);
  }

 private:
  bool AdsAllowed() const { return apiLevel < apiLevelXml; }
  // The record of `placement`, or null outside 0..4 or before wake-up.
  AdScene* Scene(int placement);
  // One network of a list: whether it showed, or nullopt for an error (a
  // network that cannot be reached), which ends the request.
  std::optional<bool> TryInterstitial(MyInterstitialAdsMediation network);
  std::optional<bool> TryRewarded(MyRewardedVideoAdsMediation network);
  template <class Try>
  static std::optional<bool> Attempt(Try attempt);
  void StartAdapters();
  void CreateAdapters();
};

}  // namespace wildkin
