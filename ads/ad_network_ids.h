#pragma once
// The ad networks' ids as the mediation core keeps them: opaque texts handed
// to the SDKs, filled from the ad id table (the slot of each is in the
// comment; "-" = never filled from the table).

#include <string>

namespace wildkin {

struct AdNetworkIDs {
  std::string ChartboostAppID;             // 11, kept only
  std::string ChartboostAppSignature;      // 12, kept only
  std::string AdmobAppID;                  // 15, kept only
  std::string AdmobBannerAdUnitID;         // 2, banners read "ID_2" instead
  std::string AdmobInterstitialAdUnitID;   // 0
  std::string AdmobRewardedVideoAdUnitID;  // 1
  std::string AdmobNativeAdUnitID;         // 3, kept only
  std::string LumoadsAppID;                // 5
  std::string ApplovinID;                  // 4, the SDK key
  std::string FacebookBannerId;            // -
  std::string FacebookInterstitialUnitId;  // 7
  std::string FacebookRewardedUnitId;      // 8
  std::string FacebookNativeId;            // -
  std::string StartappApplicationId;       // 6, kept only
  std::string KidozPubId;                  // -
  std::string KidozSecToken;               // -
  std::string VungleID;                    // 13, kept only
  std::string VunglePlacementId;           // 14, kept only
  std::string VungleRewardedId;            // 16, kept only

  // Slots 0..8 and 11..16 of the 20-slot table; a missing slot reads as empty.
  template <class SlotText>
  void CopyFromSlots(SlotText slot) {
    AdmobInterstitialAdUnitID = slot(0);
    AdmobRewardedVideoAdUnitID = slot(1);
    AdmobBannerAdUnitID = slot(2);
    AdmobNativeAdUnitID = slot(3);
    ApplovinID = slot(4);
    LumoadsAppID = slot(5);
    StartappApplicationId = slot(6);
    FacebookInterstitialUnitId = slot(7);
    FacebookRewardedUnitId = slot(8);
    ChartboostAppID = slot(11);
    ChartboostAppSignature = slot(12);
    VungleID = slot(13);
    VunglePlacementId = slot(14);
    AdmobAppID = slot(15);
    VungleRewardedId = slot(16);
  }

  template <class V>
  void Reflect(V& v) {
    v("ChartboostAppID", ChartboostAppID);
    v("ChartboostAppSignature", ChartboostAppSignature);
    v("AdmobAppID", AdmobAppID);
    v("AdmobBannerAdUnitID", AdmobBannerAdUnitID);
    v("AdmobInterstitialAdUnitID", AdmobInterstitialAdUnitID);
    v("AdmobRewardedVideoAdUnitID", AdmobRewardedVideoAdUnitID);
    v("AdmobNativeAdUnitID", AdmobNativeAdUnitID);
    v("LumoadsAppID", LumoadsAppID);
    v("ApplovinID", ApplovinID);
    v("FacebookBannerId", FacebookBannerId);
    v("FacebookInterstitialUnitId", FacebookInterstitialUnitId);
    v("FacebookRewardedUnitId", FacebookRewardedUnitId);
    v("FacebookNativeId", FacebookNativeId);
    v("StartappApplicationId", StartappApplicationId);
    v("KidozPubId", KidozPubId);
    v("KidozSecToken", KidozSecToken);
    v("VungleID", VungleID);
    v("VunglePlacementId", VunglePlacementId);
    v("VungleRewardedId", VungleRewardedId);
  }
};

}  // namespace wildkin
