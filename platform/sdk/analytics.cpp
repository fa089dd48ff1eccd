/*
 * Turns each event into a compact JSON record and appends it as one line to the event file; the
 * LogEvent overloads and SetCurrentScreen differ only in how they build the parameters object that
 * Append wraps. It also runs the dependency check on worker threads, keeping a future for each run
 * so that callers can wait. The check and the futures share one State behind a mutex; logging an
 * event uses neither and does not wait for a check.
 */
#include "platform/sdk/analytics.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <future>
#include <mutex>

#include "platform/engine/log.h"
#include "platform/io/data_folder.h"
#include "platform/sdk/report_files.h"

namespace wildkin {
namespace {

using json = nlohmann::json;

struct State {
  // Guards both fields below. It is not held while a check or its continuation runs.
  std::mutex mutex;
  Analytics::DependencyCheck check;
  std::vector<std::future<void>> pending;
};

State& Shared() {
  static State state;
  return state;
}

DependencyStatus DefaultCheck() {
  // Append mode creates a missing file and leaves existing lines alone. Any failure to open counts
  // as a permission problem, a missing folder included.
  std::FILE* file = std::fopen(Analytics::EventFile().c_str(), "ab");
  if (!file) return DependencyStatus::UnavailablePermission;
  std::fclose(file);
  return DependencyStatus::Available;
}

bool Append(std::string_view name, json parameters) {
  json record = {{"time", ReportFiles::Timestamp()}, {"name", name}, {"parameters", std::move(parameters)}};
  // Texts from the game may hold any bytes; a bad sequence is replaced, not thrown.
  return ReportFiles::AppendLine(Analytics::EventFile(), record.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

std::filesystem::path Analytics::EventFile() { return DataFolder::Path() / kEventFile; }

bool Analytics::LogEvent(std::string_view name) { return Append(name, json::object()); }

bool Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  return Append(name, json{{parameter, value}});
}

// The value stays a JSON number: "level" with 3 gives {"level":3}, where the text overload given
// "3" writes {"level":"3"}.
bool Analytics::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
  return Append(name, json{{parameter, value}});
}

bool Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  json object = json::object();
  // A name given twice keeps its last value; an empty list still writes {}.
  for (const AnalyticsParameter& p : parameters) std::visit([&](const auto& v) { object[p.name] = v; }, p.value);
  return Append(name, std::move(object));
}

bool Analytics::SetCurrentScreen(std::string_view screenName, std::string_view screenClass) {
  std::vector<AnalyticsParameter> parameters{{kParameterScreenName, std::string(screenName)}};
  if (!screenClass.empty()) parameters.push_back({kParameterScreenClass, std::string(screenClass)});
  return LogEvent(kEventScreenView, parameters);
}

void Analytics::CheckAndFixDependenciesAsync(Continuation continuation) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  // Copied under the lock, so a later SetDependencyCheck does not change a run already started.
  DependencyCheck check = state.check ? state.check : DependencyCheck(&DefaultCheck);
  // Keeps the list from growing with every call. Only ready futures may be dropped here:
  // destroying an unfinished one from std::async blocks until its thread ends, and the mutex is
  // held.
  std::erase_if(state.pending, [](const std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  state.pending.push_back(std::async(std::launch::async, [check = std::move(check),
                                                          continuation = std::move(continuation)] {
    DependencyStatus status = check();
    if (continuation) continuation(status);
  }));
}

void Analytics::WaitForDependencyChecks() {
  std::vector<std::future<void>> pending;
  {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    // Taken out under the lock but waited for outside it, so a continuation that starts another
    // check can get the mutex instead of deadlocking.
    pending.swap(state.pending);
  }
  for (std::future<void>& f : pending) f.wait();
}

void Analytics::SetDependencyCheck(DependencyCheck check) {
  State& state = Shared();
  std::lock_guard lock(state.mutex);
  state.check = std::move(check);
}

}  // namespace wildkin
