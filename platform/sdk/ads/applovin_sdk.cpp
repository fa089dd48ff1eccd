/*
 * Keeps one process-wide record of the key, listener name, initialised flag and current
 * interstitial behind a single mutex. A preload is refused until InitializeSdk has run, then
 * replaces the held ad and starts its load. The readiness and show calls act on whichever ad is
 * held at that moment.
 */
#include "platform/sdk/ads/applovin_sdk.h"

#include <memory>
#include <mutex>

#include "platform/sdk/ads/simulated_ad.h"

namespace wildkin {
namespace {

struct ApplovinState {
  std::mutex mutex;
  std::string key;
  std::string listener;
  bool initialized = false;
  std::shared_ptr<SimulatedAd> interstitial;
};

ApplovinState& State() {
  static ApplovinState* s = new ApplovinState;  // NOLINT(cppcoreguidelines-owning-memory)
  return *s;
}

// Hands out a shared copy, so the caller can go on using the ad after the lock is released, even
// if a new preload replaces it.
std::shared_ptr<SimulatedAd> Interstitial() {
  std::lock_guard lock(State().mutex);
  return State().interstitial;
}

}  // namespace

void ApplovinSdk::SetSdkKey(const std::string& key) {
  std::lock_guard lock(State().mutex);
  State().key = key;
}

std::string ApplovinSdk::SdkKey() {
  std::lock_guard lock(State().mutex);
  return State().key;
}

void ApplovinSdk::InitializeSdk() {
  std::lock_guard lock(State().mutex);
  State().initialized = true;
}

bool ApplovinSdk::IsInitialized() {
  std::lock_guard lock(State().mutex);
  return State().initialized;
}

void ApplovinSdk::SetEventListener(const std::string& objectName) {
  std::lock_guard lock(State().mutex);
  State().listener = objectName;
}

std::string ApplovinSdk::EventListener() {
  std::lock_guard lock(State().mutex);
  return State().listener;
}

void ApplovinSdk::PreloadInterstitial() {
  std::shared_ptr<SimulatedAd> ad;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.initialized) return;
    if (s.interstitial) s.interstitial->Destroy();
    // The SDK key doubles as the unit id, so it must be set first: an ad created with an empty key
    // never fills.
    s.interstitial = SimulatedAd::Create("applovin", SimulatedAdKind::Interstitial, s.key);
    ad = s.interstitial;
  }
  // Runs outside the lock; if Reset destroys the ad in between, Load sees that state and returns.
  ad->Load();
}

bool ApplovinSdk::HasPreloadedInterstitial() {
  auto ad = Interstitial();
  return ad && ad->IsLoaded();
}

void ApplovinSdk::ShowPreloadedInterstitial() {
  if (auto ad = Interstitial()) ad->Show();
}

void ApplovinSdk::Reset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.interstitial) s.interstitial->Destroy();
  s.interstitial.reset();
  s.key.clear();
  s.listener.clear();
  s.initialized = false;
}

}  // namespace wildkin
