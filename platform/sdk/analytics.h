#pragma once
// The analytics SDK of this platform. Events go to a local back end: one JSON
// line per event (time, name, parameters) appended to analytics.jsonl in the
// data folder. Like a phone SDK it first checks its dependencies
// asynchronously; the check completes on a worker thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wildkin {

enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission, UnavailableOther };

std::string_view DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

// Thread-safe.
class Analytics {
 public:
  static constexpr const char* kEventFile = "analytics.jsonl";
  // The predefined parameter names.
  static constexpr const char* kParameterLevelName = "level_name";
  static constexpr const char* kParameterScreenName = "screen_name";
  static constexpr const char* kParameterScreenClass = "screen_class";
  static constexpr const char* kEventScreenView = "screen_view";

  static std::filesystem::path EventFile();

  // Each appends one event; false (logged) when it could not be written.
  static bool LogEvent(std::string_view name);
  static bool LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
  static bool LogEvent(std::string_view name, std::string_view parameter, int64_t value);
  static bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  // Recorded as a "screen_view" event; an empty class is left out.
  static bool SetCurrentScreen(std::string_view screenName, std::string_view screenClass);

  // Starts the dependency check on a worker thread and returns at once;
  // `continuation` runs on that thread with the outcome.
  using Continuation = std::function<void(DependencyStatus)>;
  static void CheckAndFixDependenciesAsync(Continuation continuation);
  // Blocks until every check started so far has run its continuation.
  static void WaitForDependencyChecks();

  // What the check looks at. The default: the event file can be opened for
  // appending (UnavailablePermission otherwise). A platform (or a test) may
  // put another in; null restores the default.
  using DependencyCheck = std::function<DependencyStatus()>;
  static void SetDependencyCheck(DependencyCheck check);
};

}  // namespace wildkin
