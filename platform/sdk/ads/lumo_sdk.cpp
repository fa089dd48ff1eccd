/*
 * Runs a set of named placements that load themselves: Initialize creates one ad per placement and
 * loads it, and each closed show starts the next load. Show swaps in a listener carrying the
 * caller's callback, and the reload swaps it out again, so a callback serves one show. The shared
 * state sits behind one mutex, which is released before an ad is loaded or shown.
 */
#include "platform/sdk/ads/lumo_sdk.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/sdk/ads/simulated_ad.h"
#include "platform/sdk/ads/simulated_ads.h"

namespace wildkin {
namespace {

constexpr const char* kNetwork = "lumo";

struct LumoState {
  std::mutex mutex;
  bool initialized = false;
  bool testMode = false;
  std::string gameId;
  std::string defaultPlacement;
  std::map<std::string, std::shared_ptr<SimulatedAd>> placements;
  std::map<std::string, std::string> metadata;  // "category.key"
};

LumoState& State() {
  static LumoState* s = new LumoState;  // NOLINT(cppcoreguidelines-owning-memory): used from the SDK thread
  return *s;
}

void LoadPlacement(const std::shared_ptr<SimulatedAd>& ad);

// Each show ends with a reload: the SDK keeps its placements filled. `result`
// is the callback of the show under way, if any.
SimulatedAdListener Reloading(const std::shared_ptr<SimulatedAd>& ad, std::function<void(LumoShowResult)> result) {
  SimulatedAdListener l;
  // The ad stores this listener, so a strong pointer here would form a cycle and keep the ad alive
  // until its listener was replaced.
  l.closed = [weak = std::weak_ptr<SimulatedAd>(ad), result = std::move(result)](bool watched) {
    // The result goes out before the reload starts, so the placement is not ready yet while the
    // callback runs.
    if (result) result(watched ? LumoShowResult::Finished : LumoShowResult::Skipped);
    if (auto self = weak.lock()) LoadPlacement(self);
  };
  return l;
}

// Setting a fresh listener first drops the callback of the previous show, so it cannot fire again
// at the next close.
void LoadPlacement(const std::shared_ptr<SimulatedAd>& ad) {
  ad->SetListener(Reloading(ad, {}));
  ad->Load();
}

// Caller holds the mutex. An unknown name gives null, and so does every name before Initialize,
// when the map is still empty.
std::shared_ptr<SimulatedAd> Placement(LumoState& s, const std::optional<std::string>& placement) {
  auto it = s.placements.find(placement.value_or(s.defaultPlacement));
  return it == s.placements.end() ? nullptr : it->second;
}

}  // namespace

void LumoAdsSdk::Initialize(const std::string& gameId, bool testMode) {
  const SimulatedAdConfig config = SimulatedAds::Config();
  std::vector<std::shared_ptr<SimulatedAd>> fresh;
  {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.gameId = gameId;
    s.testMode = testMode;
    // A repeated call updates the game id and test mode but keeps the existing placements, with
    // their loaded ads and callbacks.
    if (s.initialized) return;
    s.initialized = true;
    s.defaultPlacement = config.lumoDefaultPlacement;
    s.placements[config.lumoDefaultPlacement] =
        SimulatedAd::Create(kNetwork, SimulatedAdKind::Interstitial, config.lumoDefaultPlacement);
    for (const auto& p : config.lumoRewardedPlacements)
      s.placements[p] = SimulatedAd::Create(kNetwork, SimulatedAdKind::Rewarded, p);
    // Collected here and loaded after the lock is released; the shared pointers keep the ads alive
    // if Reset clears the map in between.
    for (const auto& [name, ad] : s.placements) fresh.push_back(ad);
  }
  for (const auto& ad : fresh) LoadPlacement(ad);
}

bool LumoAdsSdk::IsInitialized() {
  std::lock_guard lock(State().mutex);
  return State().initialized;
}

bool LumoAdsSdk::IsTestMode() {
  std::lock_guard lock(State().mutex);
  return State().testMode;
}

std::string LumoAdsSdk::GameId() {
  std::lock_guard lock(State().mutex);
  return State().gameId;
}

bool LumoAdsSdk::IsReady(const std::optional<std::string>& placement) {
  std::shared_ptr<SimulatedAd> ad;
  {
    std::lock_guard lock(State().mutex);
    ad = Placement(State(), placement);
  }
  return ad && ad->IsLoaded();
}

void LumoAdsSdk::Show(const std::optional<std::string>& placement, std::function<void(LumoShowResult)> result) {
  std::shared_ptr<SimulatedAd> ad;
  {
    std::lock_guard lock(State().mutex);
    ad = Placement(State(), placement);
  }
  if (!ad || !ad->IsLoaded()) return;
  // The listener carries this show's callback until the ad closes.
  ad->SetListener(Reloading(ad, std::move(result)));
  // Show can still refuse a loaded ad, for instance while another one holds the screen. The plain
  // listener is then put back so that this callback is not called by a later show.
  if (!ad->Show()) ad->SetListener(Reloading(ad, {}));
}

void LumoAdsSdk::SetMetaData(const std::string& category, const std::string& key, const std::string& value) {
  std::lock_guard lock(State().mutex);
  // The joined name is the map key: category "a" with key "b" is stored as "a.b", and setting it
  // again overwrites the value.
  State().metadata[category + "." + key] = value;
}

std::string LumoAdsSdk::MetaData(const std::string& category, const std::string& key) {
  std::lock_guard lock(State().mutex);
  auto it = State().metadata.find(category + "." + key);
  return it == State().metadata.end() ? std::string() : it->second;
}

void LumoAdsSdk::Reset() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& [name, ad] : s.placements) ad->Destroy();
  s.placements.clear();
  s.metadata.clear();
  s.initialized = false;
  s.testMode = false;
  s.gameId.clear();
  s.defaultPlacement.clear();
}

}  // namespace wildkin
