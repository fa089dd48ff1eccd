/*
 * Runs update checks against a local HTTP server and judges them by the captured log and the list
 * of opened links. A test serves JSON answers under separate paths, starts the server and hands an
 * address to RunCheck, which steps frames until an outcome has been logged. The version comparison
 * is also tested directly, without the engine fixture.
 */
#include "services/update_manager.h"

#include <chrono>
#include <thread>

#include "platform/engine/engine_all.h"
#include "platform/io/links.h"
#include "platform/net/web_client.h"
#include "tests/support/game_test.h"
#include "tests/support/local_server.h"

namespace wildkin::test {
namespace {

class UpdateManagerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Links::Clear();
  }
  // The client goes down before the server it talks to, and the main thread's pending work is
  // cleared after both. Opened links are shared between tests, so they are cleared here as well as
  // in SetUp.
  void TearDown() override {
    WebClient::Shutdown();
    server.Stop();
    MainThread::Clear();
    Links::Clear();
    GameTest::TearDown();
  }

  // Both values are pasted in unescaped, so a quote or backslash in them would break the JSON.
  static std::string Answer(const std::string& package, const std::string& version) {
    return R"({"package": ")" + package + R"(", "latestVersion": ")" + version +
           R"(", "storePage": "https://store.example/wildkin"})";
  }

  // Starts an update check and runs frames until it has logged its outcome
  // and the flow, if any, has ended.
  void RunCheck(const std::string& address, ScopedLogCapture& log) {
    auto* updates = GameObject::Create("Updates")->AddComponent<UpdateManager>();
    // Set before the first frame runs, so the address is in place when the component starts.
    updates->updateAddress = address;
    // The deadline keeps a lost answer from hanging the run. Reaching it is not reported here; the
    // caller's log expectations fail instead.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks at the whole captured log, so each check needs a fresh capture. An outcome left from
    // an earlier one would end the loop at once.
    auto ended = [&] {
      return log.Contains("Error appUpdateInfoResult") || log.Contains("nothing to update") ||
             log.Contains("opening the store page");
    };
    while (!ended() && std::chrono::steady_clock::now() < deadline) {
      engine.RunFrames(1);
      // Frames step faster than real time, so the pause gives the request a chance to complete.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.RunFrames(2);
  }

  LocalServer server;
};

TEST_F(UpdateManagerTest, TheAnswerDecidesWhatTheImmediateFlowDoes) {
  struct Case {
    const char* name;
    std::string version;
    const char* logged;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"same", AppUpdateManager::InstalledVersion(), "Update Not Available", {}},
      {"older", "0.0.9", "Update Not Available", {}},
      {"newer", "99.0", "Update Available", {"https://store.example/wildkin"}},
  };
  for (const Case& c : cases)
    server.Serve(std::string("/") + c.name + "/com.wildkin.game.json", Answer("com.wildkin.game", c.version),
                 "application/json");
  server.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Links::Clear();
    ScopedLogCapture log;
    RunCheck(server.Url(std::string("/") + c.name + "/"), log);
    EXPECT_TRUE(log.Contains("appUpdateInfoResult"));
    // "Update Available" is not a substring of "Update Not Available", so the two counts do not
    // disturb each other.
    EXPECT_EQ(log.Count("Update Available"), std::string(c.logged) == "Update Available" ? 1u : 0u);
    EXPECT_EQ(log.Count("Update Not Available"), std::string(c.logged) == "Update Not Available" ? 1u : 0u);
    EXPECT_FALSE(log.Contains("Error appUpdateInfoResult"));
    // The flow is requested either way; it opens the store only for a newer version.
    EXPECT_TRUE(log.Contains("nothing to update") || log.Contains("opening the store page"));
    EXPECT_EQ(Links::Opened(), c.opened);
  }
}

// Covers a 404, truncated JSON, an answer for another package and a version that is not a number.
// The foreign package offers 99.0, which would show up as an update if its name were ignored.
TEST_F(UpdateManagerTest, AFailedInfoRequestIsOnlyLogged) {
  server.Serve("/missing/com.wildkin.game.json", "no", "text/plain", 404);
  server.Serve("/broken/com.wildkin.game.json", "{\"package\": ", "application/json");
  server.Serve("/other/com.wildkin.game.json", Answer("com.other.app", "99.0"), "application/json");
  server.Serve("/badversion/com.wildkin.game.json", Answer("com.wildkin.game", "latest"), "application/json");
  server.Start();
  for (const char* path : {"/missing/", "/broken/", "/other/", "/badversion/"}) {
    SCOPED_TRACE(path);
    ScopedLogCapture log;
    RunCheck(server.Url(path), log);
    EXPECT_TRUE(log.Contains("Error appUpdateInfoResult"));
    EXPECT_FALSE(log.Contains("Update Available"));
    EXPECT_FALSE(log.Contains("Update Not Available"));
    EXPECT_FALSE(log.Contains("app update: version"));
    EXPECT_TRUE(Links::Opened().empty());
  }
}

// No server is started, so the result does not depend on an answer served by the test.
TEST_F(UpdateManagerTest, TheBundledAnswerNamesThisVersion) {
  ScopedLogCapture log;
  RunCheck("", log);
  EXPECT_TRUE(log.Contains("Update Not Available"));
}

// The first argument is the candidate. Parts compare as numbers, so 10 beats 9 in "0.10.0" against
// "0.9.1", and missing parts count as zero, which makes "1.0" equal to "1.0.0". A malformed
// version gives nullopt, which is distinct from false.
TEST(AppUpdateVersions, DottedVersionsCompareNumerically) {
  EXPECT_EQ(AppUpdateManager::IsNewer("0.10.0", "0.9.1"), true);
  EXPECT_EQ(AppUpdateManager::IsNewer("1.0", "1.0.0"), false);
  EXPECT_EQ(AppUpdateManager::IsNewer("1.0.1", "1.0"), true);
  EXPECT_EQ(AppUpdateManager::IsNewer("0.9", "0.10"), false);
  EXPECT_EQ(AppUpdateManager::IsNewer("1.x", "1.0"), std::nullopt);
  EXPECT_EQ(AppUpdateManager::IsNewer("", "1.0"), std::nullopt);
  EXPECT_EQ(AppUpdateManager::IsNewer("1..0", "1.0"), std::nullopt);
}

}  // namespace
}  // namespace wildkin::test
