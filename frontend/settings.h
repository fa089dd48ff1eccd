#pragma once
// The player's settings, kept in the user's config folder
// ($XDG_CONFIG_HOME/wildkin/settings.json, else ~/.config/wildkin/), apart
// from the progress store. Unknown or out-of-range values fall back to the
// defaults (clamped), so a hand-edited file cannot break the game.

#include <filesystem>
#include <string>

namespace wildkin {

struct Settings {
  // Graphics
  bool shadows = true;
  int shadowMapSize = 1024;      // 1024 or 2048 (sharp shadows)
  float resolutionScale = 1.0f;  // 0.5 .. 1 of the window's pixels for the world
  int fpsCap = 60;               // 30 or 60
  int unfocusedFpsCap = 10;      // while the window is in the background
  // Touch controls and look
  float controlSize = 1.0f;  // 0.75 .. 1.5
  float controlOpacity = 0.85f;
  float deadZone = 0.15f;    // gamepad sticks
  float lookSensitivity = 1.0f;
  bool floatingStick = false;
  bool invertLook = false;
  // Sound, 0..1
  float masterVolume = 1.0f;
  float musicVolume = 0.6f;
  float effectsVolume = 0.9f;

  // Reads the file; a missing file gives the defaults, a bad one is logged.
  static Settings Load(const std::filesystem::path& file);
  // False after a log line when the file cannot be written.
  bool Save(const std::filesystem::path& file) const;
  void Clamp();

  static std::filesystem::path DefaultFile();
};

}  // namespace wildkin
