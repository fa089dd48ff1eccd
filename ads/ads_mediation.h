#pragma once
// The ad placements and the four network enumerations of the mediation lists.
// A value's name is also its word in the feed's network lists, so the names
// are a persisted format: never rename or renumber them.

#include <array>
#include <string>

#include "platform/engine/enum_names.h"

namespace wildkin {

enum class AdsPlacement { None = -1, MainMenu = 0, OnSuccess = 1, OnFailure = 2, onReward = 3, LoadingScene = 4 };

enum class MyInterstitialAdsMediation {
  EMPTY = -1,
  FACEBOOKINTERSTITIAL = 0,
  LUMOADS = 1,
  ADMOBINTERSTITIAL = 2,
  APPLOVININTERSTITIAL = 3,
  CHARTBOOST = 4,
  VUNGLEINTERSTITIAL = 5,
  INTERSTITIAL_CROSSPROMO = 6,
};

enum class MyRewardedVideoAdsMediation {
  EMPTY = -1,
  LUMOADSREWARDEDVIDEO = 0,
  ADMOBREWARDEDVIDEO = 1,
  FACEBOOKREWARDED = 2,
  VUNGLEREWARDED = 3,
};

enum class MyBannerAdsMediation { EMPTY = -1, AdmobBanner = 0, FacebookBanner = 1, ApplovinBanner = 2 };

enum class MyNativeAdsMediation { EMPTY = -1, FacebookNative = 0, AdmobNative = 1 };

constexpr auto EnumNames(AdsPlacement) {
  return std::array{EnumName{-1, "None"},     EnumName{0, "MainMenu"}, EnumName{1, "OnSuccess"},
                    EnumName{2, "OnFailure"}, EnumName{3, "onReward"}, EnumName{4, "LoadingScene"}};
}
constexpr auto EnumNames(MyInterstitialAdsMediation) {
  return std::array{EnumName{-1, "EMPTY"},
                    EnumName{0, "FACEBOOKINTERSTITIAL"},
                    EnumName{1, "LUMOADS"},
                    EnumName{2, "ADMOBINTERSTITIAL"},
                    EnumName{3, "APPLOVININTERSTITIAL"},
                    EnumName{4, "CHARTBOOST"},
                    EnumName{5, "VUNGLEINTERSTITIAL"},
                    EnumName{6, "INTERSTITIAL_CROSSPROMO"}};
}
constexpr auto EnumNames(MyRewardedVideoAdsMediation) {
  return std::array{EnumName{-1, "EMPTY"}, EnumName{0, "LUMOADSREWARDEDVIDEO"}, EnumName{1, "ADMOBREWARDEDVIDEO"},
                    EnumName{2, "FACEBOOKREWARDED"}, EnumName{3, "VUNGLEREWARDED"}};
}
constexpr auto EnumNames(MyBannerAdsMediation) {
  return std::array{EnumName{-1, "EMPTY"}, EnumName{0, "AdmobBanner"}, EnumName{1, "FacebookBanner"},
                    EnumName{2, "ApplovinBanner"}};
}
constexpr auto EnumNames(MyNativeAdsMediation) {
  return std::array{EnumName{-1, "EMPTY"}, EnumName{0, "FacebookNative"}, EnumName{1, "AdmobNative"}};
}

// The word of `value` in a network list: its name, or its decimal digits when
// the enumeration has no name for it.
template <class E>
std::string MediationWord(E value) {
  for (const EnumName& n : EnumNames(E{}))
    if (n.value == static_cast<int>(value)) return n.name;
  return std::to_string(static_cast<int>(value));
}

}  // namespace wildkin
