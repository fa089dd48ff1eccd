#pragma once
// The game's one front to the analytics and crash-report SDKs: one operation
// per analytics event with fixed event and parameter names, the dependency
// check that gates "game_start", and test errors for the crash reporter.

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/sdk/analytics.h"

namespace wildkin {

// An operation called at a moment it does not allow.
class InvalidOperationException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class FbAnalytics : public Component {
 public:
  // The component started last.
  static inline SingleInstance<FbAnalytics> f_base;

  // Outcome of the dependency check: UnavailableOther until it finished.
  DependencyStatus dependencyStatus() const { return check_->load(); }

  void Start() override;

  void LogGameStart();
  void LogSceneStart(std::string SceneName);
  void LogLevelWrongAnswer(std::string levelName);
  void LogAdRewardPrompt(std::string adUnitId);
  void notification(int day);
  void LogNotificationClick(int day);
  void LogRewardedAdImpression(std::string placeholder_Name);
  void LoginterstAdImpression(std::string placeHoldername);
  // The score is taken and not sent.
  void LogLevelSuccess(std::string levelName, int score);
  void LogLevelFail(std::string levelName, int score);
  // The same, for callers that reach this component by name (the method
  // table takes one argument; the score is not sent anyway).
  void LogLevelFail(std::string levelName) { LogLevelFail(std::move(levelName), 0); }
  void LogGameComplete(int numberOfCorrectAnswers);
  void SetScreenName(std::string screenName);

  // Raises an error that nothing in the game catches: the top of the main
  // loop records it as a crash.
  void ThrowUncaughtException();
  // Raises an error, catches it and reports it as non-fatal.
  void LogCaughtException();
  // Loads the scene with build index 1.
  void next();

  template <class V>
  void Reflect(V&) {}

  static void Methods(MethodTable& m);

 private:
  // Shared with the check's continuation, which may finish after this
  // component is gone.
  std::shared_ptr<std::atomic<DependencyStatus>> check_ =
      std::make_shared<std::atomic<DependencyStatus>>(DependencyStatus::UnavailableOther);
};

}  // namespace wildkin
