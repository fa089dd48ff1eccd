/*
 * Checks that the operating system text is three uname fields joined by single spaces, and that
 * the package identifier and orientation are shared settings which keep a set value until Reset
 * puts the defaults back.
 */
#include "platform/io/device_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

namespace wildkin {
namespace {

TEST(DeviceInfo, OperatingSystemNamesSystemReleaseAndMachine) {
  utsname name{};
  ASSERT_EQ(uname(&name), 0);
  EXPECT_EQ(DeviceInfo::OperatingSystem(),
            std::string(name.sysname) + " " + name.release + " " + name.machine);
}

TEST(DeviceInfo, SettingsHoldUntilReset) {
  // Starts from the defaults, whatever an earlier test in this process left set.
  DeviceInfo::Reset();
  EXPECT_EQ(DeviceInfo::PackageIdentifier(), "com.wildkin.game");
  EXPECT_EQ(DeviceInfo::Orientation(), ScreenOrientation::LandscapeLeft);
  DeviceInfo::SetPackageIdentifier("com.wildkin.beta");
  DeviceInfo::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(DeviceInfo::PackageIdentifier(), "com.wildkin.beta");
  EXPECT_EQ(DeviceInfo::Orientation(), ScreenOrientation::Portrait);
  DeviceInfo::Reset();
  EXPECT_EQ(DeviceInfo::PackageIdentifier(), "com.wildkin.game");
  EXPECT_EQ(DeviceInfo::Orientation(), ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace wildkin
