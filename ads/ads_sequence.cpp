/*
 * Chooses which ad network serves each request, using a list of networks per placement.
 * Configuration fills the lists and network ids, either from supplied values or from built-in
 * lists and saved ids, and then starts the adapters. A show request walks its placement's list
 * until one network shows an ad or an attempt ends in an error. Interstitials rotate their
 * starting entry between requests, while rewarded videos start from the first entry. Awake must
 * run before configuration, because it sizes the placement table that the lists are stored in.
 */
#include "ads/ads_sequence.h"

#include <exception>
#include <string>

#include "ads/ad_available.h"
#include "ads/admob_banner.h"
#include "ads/admob_init.h"
#include "ads/admobrewarded_init.h"
#include "ads/ads_text.h"
#include "ads/applovin_init.h"
#include "ads/chartboost_init.h"
#include "ads/facebook_init.h"
#include "ads/facebook_reward.h"
#include "ads/lumo_init.h"
#include "ads/vungle_ads.h"
#include "ads/vungle_rewarded_ads.h"
#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/io/device_info.h"
#include "platform/sdk/ads/applovin_sdk.h"
#include "platform/store/stores.h"
#include "game/promo_pop_up.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(AdsSequence);

namespace {

constexpr int kRewardedPlacement = static_cast<int>(AdsPlacement::onReward);
constexpr const char* kRewardedZone = "rewardedVideo";

// Slot 2 becomes "ID_2". Saving and reading share this form, so changing it would orphan ids
// already stored.
std::string IdKey(int slot) { return "ID_" + std::to_string(slot); }

// Entry i = the value whose word is word i exactly, over the values 0 .. count-1;
// 0 when none matches.
template <class E>
std::vector<E> ListFromWords(const std::vector<std::string>& words, int count) {
  // The search starts at value 0, so "EMPTY" is not matched and also becomes 0. For interstitials,
  // {"LUMOADS", "EMPTY"} gives {LUMOADS, FACEBOOKINTERSTITIAL}.
  std::vector<E> list(words.size(), E{0});
  for (size_t i = 0; i < words.size(); ++i)
    for (int v = 0; v < count; ++v)
      if (words[i] == MediationWord(static_cast<E>(v))) list[i] = static_cast<E>(v);
  return list;
}

}  // namespace

AdsSequence::AdsSequence() = default;
AdsSequence::~AdsSequence() = default;

void AdsSequence::Awake() {
  LumoSingletonPersistent::Awake();
  // Only the object that holds the singleton becomes the reward service; a duplicate must not take
  // it over.
  if (instance.get() == this) wildkin::RewardedAds::service = this;
  scenesArray.assign(kPlacementCount, AdScene{});
  sceneNumb.assign(kRotationSlots, 0);
  Sub_scene.assign(kRotationSlots, 0);
  version = DeviceInfo::OperatingSystem();
  // A description that cannot be parsed leaves apiLevel at its earlier value.
  if (auto level = ParseApiLevel(version)) apiLevel = *level;
}

void AdsSequence::Start() {
  CreateAdapters();
  // -1 means not requested yet. It matches no valid placement, so the first request begins at
  // entry 0 instead of advancing past it.
  sceneNumb.assign(kRotationSlots, -1);
  Sub_scene.assign(kRotationSlots, -1);
}

void AdsSequence::OnDestroy() {
  // Another object may be the registered service by now, so only its own registration is cleared.
  if (wildkin::RewardedAds::service == this) wildkin::RewardedAds::service = nullptr;
}

// admobBanner stands for the whole set: once it exists, later calls keep the adapters along with
// any ads they have loaded.
void AdsSequence::CreateAdapters() {
  // The feed may configure the controller before its start step; the
  // adapters it starts then are the ones the start step keeps.
  if (admobBanner) return;
  admobBanner = std::make_unique<AdmobBanner>();
  admob = std::make_unique<AdmobInit>();
  lumo = std::make_unique<LumoInit>();
  applovin = std::make_unique<ApplovinInit>();
  fb = std::make_unique<FacebookInit>();
  fbRewarded = std::make_unique<FacebookReward>();
  admobrewarded = std::make_unique<AdmobrewardedInit>();
  CBinit = std::make_unique<ChartboostInit>();
  vungle_init = std::make_unique<Vungle_Ads>();
  vungle_reward = std::make_unique<VungleRewarded_Ads>();
}

std::optional<int32_t> AdsSequence::ParseApiLevel(const std::string& description) {
  const size_t dash = description.find('-');
  // Three characters must follow the first dash, and exactly those three are parsed. "API-123"
  // yields "123", while "API-28 (" hands "28 " to ParseDecimal.
  if (dash == std::string::npos || description.size() < dash + 4) return std::nullopt;
  return ParseDecimal(std::string_view(description).substr(dash + 1, 3));
}

// Returns null for an index outside the table, so callers can pass unchecked placement numbers
// such as None (-1).
AdsSequence::AdScene* AdsSequence::Scene(int placement) {
  if (placement < 0 || placement >= static_cast<int>(scenesArray.size())) return nullptr;
  return &scenesArray[static_cast<size_t>(placement)];
}

// ---- requests ----

std::optional<bool> AdsSequence::TryInterstitial(MyInterstitialAdsMediation network) {
  // The result has three states: true means shown, false lets the caller try the next network, and
  // nullopt ends the whole request.
  switch (network) {
    case MyInterstitialAdsMediation::FACEBOOKINTERSTITIAL:
      if (!fb) return std::nullopt;
      return fb->ShowInterstitial();
    case MyInterstitialAdsMediation::LUMOADS:
      if (!lumo) return std::nullopt;
      return lumo->Show();
    case MyInterstitialAdsMediation::APPLOVININTERSTITIAL:
      // Goes to the SDK's preloaded ad directly rather than through the applovin adapter.
      if (!ApplovinSdk::HasPreloadedInterstitial()) return false;
      ApplovinSdk::ShowPreloadedInterstitial();
      return true;
    case MyInterstitialAdsMediation::CHARTBOOST:
    case MyInterstitialAdsMediation::VUNGLEINTERSTITIAL:
      return false;
    case MyInterstitialAdsMediation::INTERSTITIAL_CROSSPROMO: {
      PromoPopUp* promo = PromoPopUp::live;
      if (!promo) return std::nullopt;
      return promo->showPopUp(PromoPopUp::kFullScreenPromo);
    }
    // Admob takes ADMOBINTERSTITIAL and also values without a case of their own, such as 7.
    default:
      if (!admob) return std::nullopt;
      return admob->ShowAdmob();
  }
}

std::optional<bool> AdsSequence::TryRewarded(MyRewardedVideoAdsMediation network) {
  switch (network) {
    case MyRewardedVideoAdsMediation::FACEBOOKREWARDED:
      if (!fbRewarded) return std::nullopt;
      return fbRewarded->ShowReward();
    case MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO:
      if (!admobrewarded) return std::nullopt;
      return admobrewarded->ShowAdmob();
    case MyRewardedVideoAdsMediation::LUMOADSREWARDEDVIDEO:
      if (!lumo) return std::nullopt;
      return lumo->ShowRewardedAd(kRewardedZone);
    // VUNGLEREWARDED lands here and reports not shown, so the walk goes on to the next entry.
    default:
      return false;
  }
}

template <class Try>
std::optional<bool> AdsSequence::Attempt(Try attempt) {
  // An exception is turned into nullopt, the same result as a missing adapter, so it stops the
  // walk instead of reaching the caller.
  try {
    return attempt();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void AdsSequence::ShowInterstitialAds(int S_no) {
  AdScene* scene = Scene(S_no);
  if (!scene || !scene->interstialScene.interstitialAndVideoDetails) return;
  const std::vector<MyInterstitialAdsMediation>& L = *scene->interstialScene.interstitialAndVideoDetails;
  const auto n = static_cast<int>(L.size());
  const auto slot = static_cast<size_t>(S_no);
  // Allows one rotation step per request. With three entries and entry 0 used last, this request
  // tries 1 and then 2 and ends there; the next one wraps to 0.
  SneAssign = true;
  int i = 0;
  while (i < n) {
    run = false;
    // On a placement's first request this is false for entry 0. If that entry fails, the step
    // happens on the second pass and gives index 1, the same as the increment did.
    if (sceneNumb[slot] == S_no && SneAssign) {
      // A list made shorter by a later configuration wraps too.
      Sub_scene[slot] = Sub_scene[slot] + 1 >= n ? 0 : Sub_scene[slot] + 1;
      i = Sub_scene[slot];
      SneAssign = false;
    }
    const MyInterstitialAdsMediation network = L[static_cast<size_t>(i)];
    k = static_cast<int32_t>(network);
    sceneNumb[slot] = S_no;
    // Recorded before the attempt, so an entry that fails or throws still counts as used and the
    // next request starts after it.
    Sub_scene[slot] = i;
    // While ads are not allowed the loop still runs through the entries, so the rotation position
    // moves to the last one without any attempt.
    if (AdsAllowed()) {
      const std::optional<bool> showed = Attempt([&] { return TryInterstitial(network); });
      if (!showed) return;  // an error ends the request, unreported
      if (*showed) {
        run = true;
        return;
      }
    }
    ++i;
  }
}

void AdsSequence::ShowRewardedAds(int i) {
  AdScene* scene = Scene(i);
  if (!scene || !scene->rewardedScene.RewardedVideoDetails) return;
  // Iterates over a copy, so replacing the placement's list during an attempt cannot invalidate
  // the loop.
  const std::vector<MyRewardedVideoAdsMediation> list = *scene->rewardedScene.RewardedVideoDetails;
  for (const MyRewardedVideoAdsMediation network : list) {
    runRewarded = false;
    if (!AdsAllowed()) continue;
    const std::optional<bool> showed = Attempt([&] { return TryRewarded(network); });
    if (!showed) return;
    // Stays false after a walk in which nothing was shown, so it tells the outcome of the latest
    // request that tried a network.
    runRewarded = *showed;
    if (runRewarded) return;
  }
}

void AdsSequence::ShowBannerAds(int i) {
  if (!AdsAllowed() || !admobBanner) return;
  // 1 asks for the top banner and 0 for the positioned one; other values do nothing. Both read the
  // unit id from saved progress, so an id stored by an earlier configuration works here.
  if (i == 1) {
    admobBanner->RequestBannerLoding(Stores::Progress().GetString(IdKey(2)));
  } else if (i == 0) {
    const std::string id = Stores::Progress().GetString(IdKey(2));
    Log::Info(id);
    admobBanner->RequestBanner(id, BannerValus);
  }
}

void AdsSequence::DestroyBannerAds() {
  if (admobBanner) admobBanner->DestroyBanner();
}

void AdsSequence::NativeDestroy() {
  // The promo and the banners are independent, so each is removed only if its owner exists.
  if (PromoPopUp* promo = PromoPopUp::live) promo->destroyPromo();
  if (instance && instance->admobBanner) instance->admobBanner->DestroyBanner();
}

void AdsSequence::LoadRewarded() {
  AdScene* scene = Scene(kRewardedPlacement);
  if (!scene || !scene->rewardedScene.RewardedVideoDetails) return;
  const std::vector<MyRewardedVideoAdsMediation> list = *scene->rewardedScene.RewardedVideoDetails;
  // Only a "Failed" status triggers a reload. Admob's Loadreward sets "called", so a second Admob
  // entry in the list, or another call before the result arrives, does not request again. Vungle
  // entries have no branch and are passed over.
  for (const MyRewardedVideoAdsMediation network : list) {
    if (network == MyRewardedVideoAdsMediation::FACEBOOKREWARDED && adAvailable::FbRewardLoaded == adAvailable::kFailed &&
        fbRewarded)
      fbRewarded->Loadreward();
    else if (network == MyRewardedVideoAdsMediation::ADMOBREWARDEDVIDEO &&
             adAvailable::AdmobRewardLoaded == adAvailable::kFailed && admobrewarded)
      admobrewarded->Loadreward();
    else if (network == MyRewardedVideoAdsMediation::LUMOADSREWARDEDVIDEO &&
             adAvailable::LumoRewardLoaded == adAvailable::kFailed && lumo)
      lumo->Loadreward();
  }
}

bool AdsSequence::IsRewardedReady() { return adAvailable::AnyLoaded(); }

void AdsSequence::onRewardedVideoAdCompleted() {
  // Adapters reach this through AdsAdapter::RaiseReward on the main thread. A reward that arrives
  // with no subscriber is not kept for later.
  if (onRewardedVideoAdCompletedEvent.subscriberCount() > 0) onRewardedVideoAdCompletedEvent.Invoke();
}

// ---- configuration ----

void AdsSequence::InspectorInterstitialAdsInit(const std::vector<std::string>& adsName, int index) {
  AdScene* scene = Scene(index);
  if (!scene) {
    Log::Warningf("ads: interstitial list for unknown placement {} ignored", index);
    return;
  }
  // Eight values cover 0 to 7. Value 7 has no name, so its word is "7", and TryInterstitial sends
  // it to Admob.
  scene->interstialScene.interstitialAndVideoDetails = ListFromWords<MyInterstitialAdsMediation>(adsName, 8);
  scene->placeholderName = static_cast<AdsPlacement>(index);
}

void AdsSequence::InspectorRewardAdsInit(const std::vector<std::string>& adsName, int index) {
  AdScene* scene = Scene(index);
  if (!scene) {
    Log::Warningf("ads: rewarded list for unknown placement {} ignored", index);
    return;
  }
  // Value 4 has no name and matches only the word "4"; TryRewarded then reports it as not shown.
  scene->rewardedScene.RewardedVideoDetails = ListFromWords<MyRewardedVideoAdsMediation>(adsName, 5);
  scene->placeholderName = static_cast<AdsPlacement>(index);
}

void AdsSequence::InspectorNativeAdsInit(const std::vector<std::string>& adsName, int index) {
  AdScene* scene = Scene(index);
  if (!scene) {
    Log::Warningf("ads: native list for unknown placement {} ignored", index);
    return;
  }
  scene->nativeAdScene.NativeDetails = ListFromWords<MyNativeAdsMediation>(adsName, 2);
}

void AdsSequence::AdsIdsInit(const std::vector<std::string>& id) {
  // Reads past the end give an empty text, so a short id list is accepted.
  auto slot = [&id](int n) { return static_cast<size_t>(n) < id.size() ? id[static_cast<size_t>(n)] : std::string(); };
  AdIdList.CopyFromSlots(slot);
  // Saving the ids lets AdsIdsInit_withoutNet rebuild the same configuration later. A short list
  // also overwrites the remaining saved slots with empty texts.
  for (int n = 0; n < kIdSlots; ++n) Stores::Progress().SetString(IdKey(n), slot(n));
  StartAdapters();
}

void AdsSequence::StartAdapters() {
  CreateAdapters();
  const AdNetworkIDs& ids = AdIdList;
  // An empty id leaves its network unstarted. Admob's interstitial object then stays null, so
  // ShowAdmob returns false and the walk moves on.
  if (!ids.AdmobInterstitialAdUnitID.empty()) admob->RequestInterstitial(ids.AdmobInterstitialAdUnitID);
  if (!ids.AdmobRewardedVideoAdUnitID.empty()) admobrewarded->initialize(ids.AdmobRewardedVideoAdUnitID);
  if (!ids.LumoadsAppID.empty()) lumo->initialize(ids.LumoadsAppID);
  if (!ids.ApplovinID.empty()) applovin->initialize(ids.ApplovinID);
  if (!ids.FacebookInterstitialUnitId.empty()) fb->Init_Fb(ids.FacebookInterstitialUnitId);
  if (!ids.FacebookRewardedUnitId.empty()) fbRewarded->initialize(ids.FacebookRewardedUnitId);
}

void AdsSequence::InspectorInterstitialAdsInit_Withoutnet() {
  for (int p = 0; p < kPlacementCount; ++p) {
    AdScene* scene = Scene(p);
    if (!scene) return;
    std::vector<MyInterstitialAdsMediation> list;
    for (int e = 0; e < 4; ++e) {
      // The four draws are independent, so a list can name the same network more than once.
      const int v = Random::Range(0, 5);
      Log::Info(std::to_string(v));
      list.push_back(static_cast<MyInterstitialAdsMediation>(v));
    }
    scene->interstialScene.interstitialAndVideoDetails = std::move(list);
    scene->placeholderName = static_cast<AdsPlacement>(p);
  }
}

void AdsSequence::InspectorRewardAdsInit_Withoutnet() {
  AdScene* scene = Scene(kRewardedPlacement);
  if (!scene) return;
  using R = MyRewardedVideoAdsMediation;
  // Rewarded requests use this as a priority order: Lumo first, then Admob, then Facebook.
  scene->rewardedScene.RewardedVideoDetails =
      std::vector<R>{R::LUMOADSREWARDEDVIDEO, R::ADMOBREWARDEDVIDEO, R::FACEBOOKREWARDED, R::VUNGLEREWARDED};
  scene->placeholderName = AdsPlacement::onReward;
}

void AdsSequence::InspectorNativeAdsInit_Withoutnet() {
  AdScene* scene = Scene(kRewardedPlacement);
  if (!scene) return;
  scene->nativeAdScene.NativeDetails =
      std::vector<MyNativeAdsMediation>{MyNativeAdsMediation::FacebookNative, MyNativeAdsMediation::AdmobNative};
}

void AdsSequence::AdsIdsInit_withoutNet() {
  // Uses the ids that AdsIdsInit saved, under the same keys, and does not write them back.
  AdIdList.CopyFromSlots([](int n) { return Stores::Progress().GetString(IdKey(n)); });
  StartAdapters();
}

bool AdsSequence::ApiLevel(const std::string& value) {
  const std::optional<int> level = ParseDecimal(value);
  // A rejected text must not disturb the ceiling already in force, so the value is assigned only
  // after a successful parse.
  if (!level) {
    Log::Warningf("ads: api level \"{}\" is not an integer, ceiling stays {}", value, apiLevelXml);
    return false;
  }
  apiLevelXml = *level;
  Log::Info(std::to_string(apiLevelXml));
  return true;
}

void AdsSequence::bannerData(const std::vector<std::string>& bannerValues) {
  // Stored unchecked: RequestBanner parses the values at the next ShowBannerAds(0), where an empty
  // list selects the default size and position.
  BannerValus = bannerValues;
  if (BannerValus.size() > 2) Log::Info(BannerValus[2]);
}

}  // namespace wildkin
