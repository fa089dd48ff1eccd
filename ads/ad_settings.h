#pragma once
// The game's own ad settings that are configuration rather than code: the
// keyword of every Admob request and the Vungle ids. Read from content
// ("ads/ad_settings.json") on first use; tests set their own. Main thread.

#include <string>

namespace wildkin {

struct AdSettings {
  std::string keyword = "lumo-admob-sample";
  std::string vungleAppID;         // 24 hexadecimal digits
  std::string vunglePlacementID1;  // an upper-case word, "-", seven digits
  std::string vunglePlacementID2;

  static const AdSettings& Current();
  static void Set(AdSettings settings);
  // Back to "not read yet" (tests).
  static void Reset();
};

}  // namespace wildkin
