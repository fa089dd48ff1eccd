#pragma once
// The simulated ad SDKs as a whole: their configuration, a journal of the ad
// requests made (network, kind, unit id, keywords), and the simulated screen:
// the full-screen ad showing now and the banners on screen. The desktop front
// end reads the screen and closes or completes the ad the player is watching;
// tests read the journal. Thread-safe.

#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/simulated_ad.h"
#include "platform/sdk/ads/simulated_ad_config.h"

namespace wildkin {

struct SimulatedAdRequest {
  std::string network;
  std::string kind;  // "interstitial", "rewarded", "banner"
  std::string unitId;
  std::vector<std::string> keywords;
};

struct ShowingAd {
  std::string network;
  SimulatedAdKind kind = SimulatedAdKind::Interstitial;
  std::string unitId;
  double totalSeconds = 0.0;
  double remainingSeconds = 0.0;  // 0 once it may be completed
};

struct BannerOnScreen {
  std::string network;
  std::string unitId;
  bool smartSize = false;  // full width at its natural height
  int width = 0;
  int height = 0;
  bool top = false;  // docked at the top; else at x, y
  int x = 0;
  int y = 0;
  bool visible = true;
};

class SimulatedAds {
 public:
  // The configuration in use: the one set, else content's
  // "sdk/simulated_ads.json" (read once), else the built-in defaults.
  static SimulatedAdConfig Config();
  static void Configure(SimulatedAdConfig config);

  // The full-screen ad on the simulated screen, if any.
  static std::optional<ShowingAd> Showing();
  // The viewer closes the showing ad (a video closed early earns nothing).
  static void CloseShowingAd();
  // The showing ad ran to its end (a video earns its reward).
  static void CompleteShowingAd();

  static std::vector<BannerOnScreen> Banners();
  static std::vector<SimulatedAdRequest> Requests();
  // Every full-screen ad put on screen, in order (keywords empty).
  static std::vector<SimulatedAdRequest> Shows();

  // Back to a fresh process: the SDK thread stopped, its pending events
  // dropped, nothing on screen, no journal, the file configuration again.
  static void Reset();

  // For the stand-ins.
  static void Journal(SimulatedAdRequest request);
  // Puts `ad` on screen; false when another ad is showing.
  static bool Present(const std::shared_ptr<SimulatedAd>& ad, double seconds);
  static void Dismiss(const SimulatedAd* ad);
  static int AddBanner(BannerOnScreen banner);  // returns its key
  static void SetBannerVisible(int key, bool visible);
  static void RemoveBanner(int key);
  // A fill draw for a load: true when the load succeeds.
  static bool DrawFill(double fillRate);
};

}  // namespace wildkin
