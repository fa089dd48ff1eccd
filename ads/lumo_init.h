#pragma once
// The video-ad network adapter: its SDK loads by itself, so the adapter only
// initialises it, asks readiness by placement and shows.

#include <optional>
#include <string>

#include "ads/ads_adapter.h"

namespace wildkin {

class LumoInit : public AdsAdapter {
 public:
  std::optional<std::string> Zone;  // placement of the last rewarded show; none before it

  void initialize(const std::string& id);
  // The default placement, when ready.
  bool Show();
  bool ShowRewardedAd(const std::string& zone);
  // "Loaded" when the SDK is ready for Zone (no placement before any
  // rewarded show), else "Failed".
  void Loadreward();
};

}  // namespace wildkin
