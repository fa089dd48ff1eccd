/*
 * Holds the world the simulated networks share: configuration, fill generator, request and show
 * journals, one full-screen slot and the banners. Ads read their behaviour from here, record their
 * loads, claim the slot through Present and give it up through Dismiss. One mutex guards it all,
 * and readers receive copies they can use without the lock. Closing or completing an ad from
 * outside only queues its Finish, so the slot stays taken until that task has run.
 */
#include "platform/sdk/ads/simulated_ads.h"

#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <utility>

#include "platform/content/content_root.h"
#include "platform/sdk/ads/ad_sdk_thread.h"
#include "platform/sdk/ads/applovin_sdk.h"
#include "platform/sdk/ads/facebook_sdk.h"
#include "platform/sdk/ads/lumo_sdk.h"

namespace wildkin {
namespace {

using Clock = std::chrono::steady_clock;

struct Screen {
  std::shared_ptr<SimulatedAd> ad;  // a playing ad lives while on screen, as with real SDKs
  Clock::time_point start;
  double seconds = 0.0;
};

struct World {
  std::mutex mutex;
  std::optional<SimulatedAdConfig> config;
  bool triedFile = false;
  // Seeded from the configuration, so the same seed and the same order of draws give the same
  // fills.
  std::mt19937_64 fill{1};
  std::vector<SimulatedAdRequest> journal;
  std::vector<SimulatedAdRequest> shows;
  std::optional<Screen> screen;
  std::map<int, BannerOnScreen> banners;
  // Starts at 1, leaving 0 free to mean no banner. Reset does not rewind it, so a key kept from
  // before cannot touch a newer banner.
  int nextBanner = 1;
};

World& TheWorld() {
  static World* world = new World;  // NOLINT(cppcoreguidelines-owning-memory): outlives the SDK thread
  return *world;
}

// Caller holds the mutex.
const SimulatedAdConfig& ConfigLocked(World& w) {
  if (!w.config && !w.triedFile) {
    // Set before the attempt, so a missing or malformed file is tried once and not again at each
    // call until Reset.
    w.triedFile = true;
    const auto file = ContentRoot::Resolve("sdk/simulated_ads.json");
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) w.config = SimulatedAdConfig::Load(file);
    if (w.config) w.fill.seed(w.config->seed);
  }
  // Built-in defaults fill the gap and stay in use until Configure or Reset.
  if (!w.config) w.config.emplace();
  return *w.config;
}

}  // namespace

SimulatedAdConfig SimulatedAds::Config() {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  return ConfigLocked(w);
}

void SimulatedAds::Configure(SimulatedAdConfig config) {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  // Reseeding restarts the draws, so setting the same configuration again repeats the same fills.
  w.fill.seed(config.seed);
  w.config = std::move(config);
}

std::optional<ShowingAd> SimulatedAds::Showing() {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  if (!w.screen) return std::nullopt;
  const auto& ad = w.screen->ad;
  const double elapsed = std::chrono::duration<double>(Clock::now() - w.screen->start).count();
  // An ad of 5 seconds begun 2 seconds ago has 3 left; after 7 seconds the value would be -2 and
  // is reported as 0, while the ad stays on screen until it is finished.
  const double remaining = w.screen->seconds - elapsed;
  return ShowingAd{ad->network(), ad->kind(), ad->unitId(), w.screen->seconds, remaining > 0.0 ? remaining : 0.0};
}

namespace {

void FinishShowing(bool watched) {
  std::shared_ptr<SimulatedAd> ad;
  {
    auto& w = TheWorld();
    std::lock_guard lock(w.mutex);
    // The copy keeps the ad alive until the queued task runs, even if it leaves the screen first.
    if (w.screen) ad = w.screen->ad;
  }
  // The ending's events come from the SDK thread, as every other event.
  if (ad) AdSdkThread::Schedule(0.0, [ad, watched] { ad->Finish(watched); });
}

}  // namespace

void SimulatedAds::CloseShowingAd() { FinishShowing(false); }
void SimulatedAds::CompleteShowingAd() { FinishShowing(true); }

std::vector<BannerOnScreen> SimulatedAds::Banners() {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  std::vector<BannerOnScreen> out;
  for (const auto& [key, b] : w.banners) out.push_back(b);
  return out;
}

std::vector<SimulatedAdRequest> SimulatedAds::Requests() {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  return w.journal;
}

std::vector<SimulatedAdRequest> SimulatedAds::Shows() {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  return w.shows;
}

void SimulatedAds::Reset() {
  AdSdkThread::Stop();
  // The SDK resets must come before the mutex is taken: they destroy their ads, Destroy calls
  // Dismiss, and Dismiss locks this same non-recursive mutex.
  LumoAdsSdk::Reset();
  ApplovinSdk::Reset();
  facebook::AudienceNetwork::Reset();
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  w.config.reset();
  w.triedFile = false;
  w.fill.seed(1);
  w.journal.clear();
  w.shows.clear();
  w.screen.reset();
  w.banners.clear();
}

void SimulatedAds::Journal(SimulatedAdRequest request) {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  w.journal.push_back(std::move(request));
}

bool SimulatedAds::Present(const std::shared_ptr<SimulatedAd>& ad, double seconds) {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  // Check and claim happen under one lock, so of two ads presented at once only one gets the
  // screen.
  if (w.screen) return false;
  w.screen = Screen{ad, Clock::now(), seconds};
  w.shows.push_back({ad->network(), ad->kind() == SimulatedAdKind::Rewarded ? "rewarded" : "interstitial",
                     ad->unitId(), {}});
  return true;
}

void SimulatedAds::Dismiss(const SimulatedAd* ad) {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  // Destroy calls this for ads that were never shown too; the comparison keeps them from clearing
  // another ad off the screen.
  if (w.screen && w.screen->ad.get() == ad) w.screen.reset();
}

int SimulatedAds::AddBanner(BannerOnScreen banner) {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  const int key = w.nextBanner++;
  w.banners[key] = std::move(banner);
  return key;
}

void SimulatedAds::SetBannerVisible(int key, bool visible) {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  // An unknown or already removed key is ignored.
  if (auto it = w.banners.find(key); it != w.banners.end()) it->second.visible = visible;
}

void SimulatedAds::RemoveBanner(int key) {
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  w.banners.erase(key);
}

bool SimulatedAds::DrawFill(double fillRate) {
  // Certain outcomes skip the generator, so networks that always or never fill do not disturb the
  // sequence of the others. At a rate of 0.25 a draw of 0.1 fills and one of 0.6 does not.
  if (fillRate >= 1.0) return true;
  if (fillRate <= 0.0) return false;
  auto& w = TheWorld();
  std::lock_guard lock(w.mutex);
  return std::uniform_real_distribution<double>(0.0, 1.0)(w.fill) < fillRate;
}

}  // namespace wildkin
