/*
 * Tests how reachability is decided: an override wins when set, otherwise WILDKIN_OFFLINE is
 * consulted, and with neither the network counts as reachable. The override is static, so the
 * fixture clears it after each case, while ScopedEnv puts the environment variable back.
 */
#include "platform/io/network.h"

#include <gtest/gtest.h>

#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

using test::ScopedEnv;

struct ReachCase {
  const char* name;
  std::optional<std::string> offlineEnv;
  // Empty means no override, which is not the same as false, a forced offline.
  std::optional<bool> override;
  bool reachable;
};

class NetworkReach : public ::testing::TestWithParam<ReachCase> {
 protected:
  void TearDown() override { Network::SetOverride(std::nullopt); }
};

TEST_P(NetworkReach, FollowsOverrideThenEnvironment) {
  const ReachCase& c = GetParam();
  ScopedEnv offline("WILDKIN_OFFLINE", c.offlineEnv);
  Network::SetOverride(c.override);
  EXPECT_EQ(Network::IsReachable(), c.reachable);
}

// The value 1 means offline, while 0 counts like an unset variable. The last two cases set
// override and environment against each other, which proves their order.
INSTANTIATE_TEST_SUITE_P(Cases, NetworkReach,
                         ::testing::Values(ReachCase{"Default", std::nullopt, std::nullopt, true},
                                           ReachCase{"EnvOffline", "1", std::nullopt, false},
                                           ReachCase{"EnvZero", "0", std::nullopt, true},
                                           ReachCase{"OverrideOffline", std::nullopt, false, false},
                                           ReachCase{"OverrideOnlineBeatsEnv", "1", true, true},
                                           ReachCase{"OverrideOfflineWithEnv", "0", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Network, ClearingTheOverrideRestoresTheDefault) {
  ScopedEnv offline("WILDKIN_OFFLINE", std::nullopt);
  Network::SetOverride(false);
  ASSERT_FALSE(Network::IsReachable());
  Network::SetOverride(std::nullopt);
  EXPECT_TRUE(Network::IsReachable());
}

}  // namespace
}  // namespace wildkin
