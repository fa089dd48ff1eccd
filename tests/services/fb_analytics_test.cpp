/*
 * Starts FbAnalytics on a game object and checks the events it records and the reports it leaves
 * for caught and escaping errors. The outcome of the dependency check decides whether the
 * component logs game_start at its own start, so tests that need a given outcome install a check
 * before StartAnalytics. That helper creates the component, runs a frame and waits for the check,
 * after which the status and the events can be read.
 */
#include "services/fb_analytics.h"

#include <functional>

#include "platform/content/component_calls.h"
#include "platform/ui/button.h"

#include "tests/support/data_folder_test.h"

namespace wildkin::test {
namespace {

using json = nlohmann::json;

class FbAnalyticsTest : public DataFolderTest {
 protected:
  // The frame lets the component's start step run, and the wait then holds until the dependency
  // check has ended. Reading the status or the events earlier would race the check.
  FbAnalytics* StartAnalytics() {
    auto* analytics = GameObject::Create("Analytics")->AddComponent<FbAnalytics>();
    engine.RunFrames(1);
    Analytics::WaitForDependencyChecks();
    return analytics;
  }
  // Keeps the recorded order, so comparing the result with a list checks sequence and count as
  // well as names.
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const json& e : Events()) names.push_back(e["name"]);
    return names;
  }
};

TEST_F(FbAnalyticsTest, EveryEventHasItsExactNameAndParameters) {
  struct Case {
    std::function<void(FbAnalytics&)> call;
    const char* name;
    json parameters;
  };
  // The numbers passed to LogLevelSuccess and LogLevelFail (300 and 120) must not appear among the
  // parameters, so those rows expect level_name alone. The ComponentCalls row goes through the
  // by-name call with a single string and must give the same kind of event.
  const Case cases[] = {
      {[](FbAnalytics& a) { a.LogGameStart(); }, "game_start", json::object()},
      {[](FbAnalytics& a) { a.LogSceneStart("GamePlay"); }, "Scene_start", {{"level_name", "GamePlay"}}},
      {[](FbAnalytics& a) { a.LogLevelWrongAnswer("Level2"); }, "level_wrong_answer", {{"level_name", "Level2"}}},
      {[](FbAnalytics& a) { a.LogAdRewardPrompt("unit-7"); }, "ad_reward_prompt", {{"ad_unit_id", "unit-7"}}},
      {[](FbAnalytics& a) { a.notification(3); }, "daily_notification", {{"day_reward", 3}}},
      {[](FbAnalytics& a) { a.LogNotificationClick(5); }, "notification_click", {{"day_reward", 5}}},
      {[](FbAnalytics& a) { a.LogRewardedAdImpression("revive"); }, "RewardedAd_impression",
       {{"Placeholder_name", "revive"}}},
      {[](FbAnalytics& a) { a.LoginterstAdImpression("menu"); }, "InterstitialAd", {{"Placeholder_name", "menu"}}},
      {[](FbAnalytics& a) { a.LogLevelSuccess("Level1", 300); }, "level_success", {{"level_name", "Level1"}}},
      {[](FbAnalytics& a) { a.LogLevelFail("Level4", 120); }, "level_fail", {{"level_name", "Level4"}}},
      {[](FbAnalytics&) { ComponentCalls::Invoke("FbAnalytics", "LogLevelFail", std::string("Level5")); },
       "level_fail", {{"level_name", "Level5"}}},
      {[](FbAnalytics& a) { a.LogGameComplete(9); }, "game_complete", {{"number_of_correct_answers", 9}}},
      {[](FbAnalytics& a) { a.SetScreenName("Shop"); }, "screen_view", {{"screen_name", "Shop"}}},
  };
  Analytics::SetDependencyCheck([] { return DependencyStatus::UnavailableOther; });  // no game_start of its own
  FbAnalytics* analytics = StartAnalytics();
  for (const Case& c : cases) c.call(*analytics);

  std::vector<json> events = Events();
  // Fatal on purpose: the loop pairs event i with row i, so one surplus event would index past the
  // end of the table.
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(events[i]["name"], cases[i].name);
    EXPECT_EQ(events[i]["parameters"], cases[i].parameters);
    // The time differs from run to run, so just its shape is checked: 24 characters, the last of
    // them Z.
    const std::string time = events[i]["time"];
    EXPECT_EQ(time.size(), std::string("2026-12-25T06:08:02.123Z").size());
    EXPECT_EQ(time.back(), 'Z');
  }
}

TEST_F(FbAnalyticsTest, GameStartWaitsForTheDependencyCheck) {
  struct Case {
    DependencyStatus status;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {DependencyStatus::Available, {"game_start", "level_fail"}},
      {DependencyStatus::UnavailablePermission, {"level_fail"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DependencyStatusName(c.status)));
    // The event log outlives a round; without this the second round would still find the first
    // round's game_start and level_fail.
    std::filesystem::remove(Analytics::EventFile());
    Analytics::SetDependencyCheck([status = c.status] { return status; });
    ScopedLogCapture log;
    FbAnalytics* analytics = StartAnalytics();
    // The earlier round's object is not destroyed here, so the second round also shows that f_base
    // moves on to the newest component.
    EXPECT_EQ(FbAnalytics::f_base.get(), analytics);
    EXPECT_EQ(analytics->dependencyStatus(), c.status);
    EXPECT_EQ(log.Contains("FbAnalytics: could not resolve all analytics dependencies: UnavailablePermission"),
              c.status != DependencyStatus::Available);
    // An explicit call is recorded even after a failed check; the failure suppresses just the
    // automatic game_start.
    analytics->LogLevelFail("Level1", 10);
    EXPECT_EQ(Names(), c.events);
  }
}

TEST_F(FbAnalyticsTest, TheDefaultCheckNeedsAWritableEventLog) {
  // A data folder that is a file: nothing can be written inside it.
  const std::filesystem::path blocked = dataDir / "blocked";
  // The temporary stream closes at the end of this statement, so the file exists before the data
  // folder is pointed at it.
  std::ofstream(blocked) << "x";
  DataFolder::Set(blocked);
  FbAnalytics* analytics = StartAnalytics();
  EXPECT_EQ(analytics->dependencyStatus(), DependencyStatus::UnavailablePermission);

  // With a writable folder the same built-in check succeeds. The single game_start comes from this
  // second start.
  DataFolder::Set(dataDir);
  analytics = StartAnalytics();
  EXPECT_EQ(analytics->dependencyStatus(), DependencyStatus::Available);
  EXPECT_EQ(Names(), std::vector<std::string>{"game_start"});
}

TEST_F(FbAnalyticsTest, TheCaughtErrorIsReportedAndTheUncaughtOneEscapes) {
  Analytics::SetDependencyCheck([] { return DependencyStatus::UnavailableOther; });
  FbAnalytics* analytics = StartAnalytics();
  ScopedLogCapture log;
  analytics->LogCaughtException();
  EXPECT_TRUE(log.Contains("Catching an logging an exception."));
  std::vector<json> reports = CrashReportFiles();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["fatal"], false);
  EXPECT_EQ(reports[0]["type"], "wildkin::InvalidOperationException");
  EXPECT_EQ(reports[0]["message"], "This exception should be caught");

  // Raised from a button, it leaves the frame; the top of the main loop
  // records it as a crash and ends the run.
  auto* button = GameObject::Create("CrashButton")->AddComponent<Button>();
  button->onClick.AddListener([analytics] { analytics->ThrowUncaughtException(); });
  // The 0 is returned only if Click comes back normally, so the crash exit code proves that the
  // exception left the click handler.
  const int exitCode = CrashReports::RunGuarded([&] {
    button->Click();
    return 0;
  });
  EXPECT_EQ(exitCode, CrashReports::kCrashExitCode);
  EXPECT_TRUE(log.Contains("Causing a platform crash."));
  reports = CrashReportFiles();
  ASSERT_EQ(reports.size(), 2u);
  // The order of the two reports is not assumed. If the first is not fatal the second is taken,
  // and the next check fails if that one is not fatal either.
  const json& fatal = reports[0]["fatal"] == true ? reports[0] : reports[1];
  EXPECT_EQ(fatal["fatal"], true);
  EXPECT_EQ(fatal["type"], "wildkin::InvalidOperationException");
  EXPECT_EQ(fatal["message"], "Uncaught exception created from UI.");
}

}  // namespace
}  // namespace wildkin::test
