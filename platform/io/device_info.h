#pragma once
// Facts about the device the game runs on: the operating system, the app's
// package identifier and the screen orientation.

#include <string>

namespace wildkin {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// Thread-safe.
class DeviceInfo {
 public:
  static constexpr const char* kDefaultPackageIdentifier = "com.wildkin.game";

  // "sysname release machine" from uname, e.g. "Linux 6.1.0-18-amd64 x86_64";
  // "Unknown" if uname fails.
  static std::string OperatingSystem();

  static std::string PackageIdentifier();
  static void SetPackageIdentifier(std::string identifier);

  // The desktop has no sensor: the orientation is what the game last set
  // (LandscapeLeft until then).
  static ScreenOrientation Orientation();
  static void SetOrientation(ScreenOrientation orientation);

  // Back to the defaults (tests).
  static void Reset();
};

}  // namespace wildkin
