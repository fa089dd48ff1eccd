/*
 * Keeps one process-wide copy of the ad settings, filled from the JSON file on the first Current()
 * call or directly by Set().
 */
#include "ads/ad_settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

#include "platform/content/content_root.h"
#include "platform/engine/log.h"

namespace wildkin {
namespace {

// Empty means not read yet, which is different from holding the defaults.
std::optional<AdSettings>& Held() {
  static std::optional<AdSettings> settings;
  return settings;
}

AdSettings ReadFile() {
  AdSettings s;
  const auto file = ContentRoot::Resolve("ads/ad_settings.json");
  std::ifstream in(file);
  if (!in) {
    Log::Warningf("ads: no ad settings at {}, using built-in ones", file.string());
    return s;
  }
  try {
    const auto j = nlohmann::json::parse(in);
    // A missing key keeps the built-in value. A key of the wrong type throws, so fields read
    // before it stay and later ones keep their defaults.
    s.keyword = j.value("keyword", s.keyword);
    s.vungleAppID = j.value("vungleAppID", s.vungleAppID);
    s.vunglePlacementID1 = j.value("vunglePlacementID1", s.vunglePlacementID1);
    s.vunglePlacementID2 = j.value("vunglePlacementID2", s.vunglePlacementID2);
  } catch (const nlohmann::json::exception& e) {
    Log::Warningf("ads: ad settings {} are malformed: {}", file.string(), e.what());
  }
  return s;
}

}  // namespace

const AdSettings& AdSettings::Current() {
  // A failed read is held too, so the file is not tried again until Reset().
  if (!Held()) Held() = ReadFile();
  return *Held();
}

void AdSettings::Set(AdSettings settings) { Held() = std::move(settings); }
void AdSettings::Reset() { Held().reset(); }

}  // namespace wildkin
