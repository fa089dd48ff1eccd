#pragma once
// Stand-in of the Applovin SDK: an SDK key, initialisation, the name of the
// scene object that listens to its events, and one preloaded interstitial.

#include <string>

namespace wildkin {

class ApplovinSdk {
 public:
  static void SetSdkKey(const std::string& key);
  static std::string SdkKey();
  static void InitializeSdk();
  static bool IsInitialized();
  static void SetEventListener(const std::string& objectName);
  static std::string EventListener();
  // Loads an interstitial in the background; nothing before initialisation.
  static void PreloadInterstitial();
  static bool HasPreloadedInterstitial();
  // Shows the preloaded interstitial, if any.
  static void ShowPreloadedInterstitial();
  static void Reset();
};

}  // namespace wildkin
