/*
 * Turns game moments into analytics events with fixed names, so that callers pass only the values.
 * Start publishes the component as f_base and begins the dependency check, whose continuation runs
 * on a worker thread and sends "game_start" if the check succeeds. That continuation shares only
 * the status object with the component and never touches the component itself. The other
 * operations send at once and do not consult the check.
 */
#include "services/fb_analytics.h"

#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdk/crash_reports.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(FbAnalytics);

namespace {

constexpr const char* kGameStart = "game_start";
// Parameter name shared by both notification events: day 3 is sent as day_reward = 3 with
// "daily_notification" and with "notification_click".
constexpr const char* kDayReward = "day_reward";
constexpr const char* kPlaceholderName = "Placeholder_name";

// "game_start" without a component: the check's continuation calls it
// from its worker thread.
void SendGameStart() { Analytics::LogEvent(kGameStart); }

}  // namespace

// These names are how scene data reaches the operations, so renaming one breaks the callers that
// use it. LogLevelFail has two overloads, and the cast picks the one with a single argument, which
// is what the table accepts.
void FbAnalytics::Methods(MethodTable& m) {
  m.Add("LogGameStart", &FbAnalytics::LogGameStart)
      .Add("LogSceneStart", &FbAnalytics::LogSceneStart)
      .Add("LogLevelWrongAnswer", &FbAnalytics::LogLevelWrongAnswer)
      .Add("LogAdRewardPrompt", &FbAnalytics::LogAdRewardPrompt)
      .Add("notification", &FbAnalytics::notification)
      .Add("LogNotificationClick", &FbAnalytics::LogNotificationClick)
      .Add("LogRewardedAdImpression", &FbAnalytics::LogRewardedAdImpression)
      .Add("LoginterstAdImpression", &FbAnalytics::LoginterstAdImpression)
      .Add("LogLevelFail", static_cast<void (FbAnalytics::*)(std::string)>(&FbAnalytics::LogLevelFail))
      .Add("LogGameComplete", &FbAnalytics::LogGameComplete)
      .Add("SetScreenName", &FbAnalytics::SetScreenName)
      .Add("ThrowUncaughtException", &FbAnalytics::ThrowUncaughtException)
      .Add("LogCaughtException", &FbAnalytics::LogCaughtException)
      .Add("next", &FbAnalytics::next);
}

void FbAnalytics::Start() {
  f_base = this;
  // Captures a copy of the shared pointer instead of this, because the check may finish after the
  // component is gone.
  Analytics::CheckAndFixDependenciesAsync([state = check_](DependencyStatus status) {
    // Stored before the branch, so dependencyStatus() reports failures too; the value is atomic
    // because this runs on another thread.
    state->store(status);
    if (status != DependencyStatus::Available) {
      Log::Errorf("FbAnalytics: could not resolve all analytics dependencies: {}", DependencyStatusName(status));
      return;
    }
    Log::Infof("FbAnalytics: dependency status {}", DependencyStatusName(status));
    SendGameStart();
  });
}

// Sends without looking at the check's outcome, unlike the automatic send in Start.
void FbAnalytics::LogGameStart() { SendGameStart(); }

void FbAnalytics::LogSceneStart(std::string SceneName) {
  Analytics::LogEvent("Scene_start", Analytics::kParameterLevelName, SceneName);
}

void FbAnalytics::LogLevelWrongAnswer(std::string levelName) {
  Analytics::LogEvent("level_wrong_answer", Analytics::kParameterLevelName, levelName);
}

void FbAnalytics::LogAdRewardPrompt(std::string adUnitId) {
  Analytics::LogEvent("ad_reward_prompt", "ad_unit_id", adUnitId);
}

void FbAnalytics::notification(int day) { Analytics::LogEvent("daily_notification", kDayReward, int64_t{day}); }

void FbAnalytics::LogNotificationClick(int day) {
  Analytics::LogEvent("notification_click", kDayReward, int64_t{day});
}

void FbAnalytics::LogRewardedAdImpression(std::string placeholder_Name) {
  Analytics::LogEvent("RewardedAd_impression", kPlaceholderName, placeholder_Name);
}

void FbAnalytics::LoginterstAdImpression(std::string placeHoldername) {
  Analytics::LogEvent("InterstitialAd", kPlaceholderName, placeHoldername);
}

void FbAnalytics::LogLevelSuccess(std::string levelName, int /*score*/) {
  Analytics::LogEvent("level_success", {{Analytics::kParameterLevelName, std::move(levelName)}});
}

void FbAnalytics::LogLevelFail(std::string levelName, int /*score*/) {
  Analytics::LogEvent("level_fail", {{Analytics::kParameterLevelName, std::move(levelName)}});
}

void FbAnalytics::LogGameComplete(int numberOfCorrectAnswers) {
  Analytics::LogEvent("game_complete", "number_of_correct_answers", int64_t{numberOfCorrectAnswers});
}

void FbAnalytics::SetScreenName(std::string screenName) { Analytics::SetCurrentScreen(screenName, {}); }

void FbAnalytics::ThrowUncaughtException() {
  Log::Info("Causing a platform crash.");
  // Left uncaught on purpose, so it has to leave this method for the main loop to record it.
  throw InvalidOperationException("Uncaught exception created from UI.");
}

void FbAnalytics::LogCaughtException() {
  Log::Info("Catching an logging an exception.");
  try {
    // Thrown and caught on the spot, so the reporter receives an exception that was really raised
    // while the game carries on.
    throw InvalidOperationException("This exception should be caught");
  } catch (const InvalidOperationException& error) {
    CrashReports::LogException(error);
  }
}

void FbAnalytics::next() { SceneManager::LoadScene(1); }

}  // namespace wildkin
