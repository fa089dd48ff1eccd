/*
 * Loads, limits and stores the player's settings as a flat JSON object. Loading starts from the
 * defaults, overwrites those fields the file holds with a fitting type, then clamps the result.
 * Saving walks the same field table and replaces the old file by a rename.
 */
#include "frontend/settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/engine/log.h"

namespace wildkin {
namespace {

// One table of fields keeps reading and writing in step.
template <class S, class F>
void Fields(S& s, F&& f) {
  // The strings are the keys in the saved file, so renaming one makes existing files lose that
  // setting. A field left out of this table is neither read nor written.
  f("shadows", s.shadows);
  f("shadowMapSize", s.shadowMapSize);
  f("resolutionScale", s.resolutionScale);
  f("fpsCap", s.fpsCap);
  f("unfocusedFpsCap", s.unfocusedFpsCap);
  f("controlSize", s.controlSize);
  f("controlOpacity", s.controlOpacity);
  f("deadZone", s.deadZone);
  f("lookSensitivity", s.lookSensitivity);
  f("floatingStick", s.floatingStick);
  f("invertLook", s.invertLook);
  f("masterVolume", s.masterVolume);
  f("musicVolume", s.musicVolume);
  f("effectsVolume", s.effectsVolume);
}

}  // namespace

// An empty variable counts as unset. With neither variable usable, the file lands in the working
// directory.
std::filesystem::path Settings::DefaultFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "wildkin" / "settings.json";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".config" / "wildkin" / "settings.json";
  return "wildkin-settings.json";
}

void Settings::Clamp() {
  // Two-valued settings snap instead of clamping: a map size of 1500 becomes 2048, and below a cap
  // of 45 becomes 60.
  shadowMapSize = shadowMapSize <= 1024 ? 1024 : 2048;
  resolutionScale = std::clamp(resolutionScale, 0.5f, 1.0f);
  fpsCap = fpsCap <= 30 ? 30 : 60;
  unfocusedFpsCap = std::clamp(unfocusedFpsCap, 5, 30);
  controlSize = std::clamp(controlSize, 0.75f, 1.5f);
  controlOpacity = std::clamp(controlOpacity, 0.2f, 1.0f);
  deadZone = std::clamp(deadZone, 0.0f, 0.6f);
  lookSensitivity = std::clamp(lookSensitivity, 0.2f, 3.0f);
  for (float* v : {&masterVolume, &musicVolume, &effectsVolume}) *v = std::clamp(*v, 0.0f, 1.0f);
}

Settings Settings::Load(const std::filesystem::path& file) {
  Settings s;
  std::ifstream in(file);
  if (!in) return s;
  // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
  // next test covers broken JSON as well as a wrong top-level type.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) {
    Log::Warningf("frontend: settings file {} is not a JSON object; using the defaults", file.string());
    return s;
  }
  Fields(s, [&](const char* key, auto& value) {
    using T = std::decay_t<decltype(value)>;
    if (!j.contains(key)) return;
    const auto& v = j[key];
    if constexpr (std::is_same_v<T, bool>) {
      // A value of the wrong type is skipped and the default stays, because get would throw on a
      // mismatch.
      if (v.is_boolean()) value = v.get<bool>();
    } else {
      if (v.is_number()) value = v.get<T>();
    }
  });
  s.Clamp();
  return s;
}

bool Settings::Save(const std::filesystem::path& file) const {
  nlohmann::json j = nlohmann::json::object();
  Fields(*this, [&](const char* key, const auto& value) { j[key] = value; });
  std::error_code ec;
  // An error here is not acted on; if the folder is really missing, opening the temporary file
  // fails and is reported below.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside and renamed over, so a crash never leaves half a file.
  const auto temporary = std::filesystem::path(file).concat(".tmp");
  {
    // The enclosing block closes the stream before the rename, so buffered text is written out
    // first.
    std::ofstream out(temporary, std::ios::trunc);
    out << j.dump(2) << '\n';
    if (!out) {
      Log::Warningf("frontend: cannot write settings file {}", file.string());
      return false;
    }
  }
  // The call clears ec on success, so an error left by create_directories cannot be mistaken for a
  // failed rename.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    Log::Warningf("frontend: cannot write settings file {}: {}", file.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace wildkin
