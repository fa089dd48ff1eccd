/*
 * Reports the operating system afresh from uname on each call, and keeps the package identifier
 * and orientation in one mutex-guarded state shared by the whole process. The setters only store
 * values here, and the getters return copies.
 */
#include "platform/io/device_info.h"

#include <sys/utsname.h>

#include <mutex>

namespace wildkin {
namespace {

struct DeviceState {
  std::mutex mutex;
  // These starting values are repeated in Reset(), so a change to either default belongs in both
  // places.
  std::string packageIdentifier = DeviceInfo::kDefaultPackageIdentifier;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

}  // namespace

std::string DeviceInfo::OperatingSystem() {
  utsname name{};
  if (uname(&name) != 0) return "Unknown";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string DeviceInfo::PackageIdentifier() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  // The copy is made while the lock is held, so a later SetPackageIdentifier cannot alter the
  // caller's string.
  return state.packageIdentifier;
}

void DeviceInfo::SetPackageIdentifier(std::string identifier) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.packageIdentifier = std::move(identifier);
}

ScreenOrientation DeviceInfo::Orientation() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.orientation;
}

void DeviceInfo::SetOrientation(ScreenOrientation orientation) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.orientation = orientation;
}

void DeviceInfo::Reset() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.packageIdentifier = kDefaultPackageIdentifier;
  state.orientation = ScreenOrientation::LandscapeLeft;
}

}  // namespace wildkin
