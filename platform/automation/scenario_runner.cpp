/*
 * Reads scenario scripts from JSON, plays their steps in order against a new engine session and
 * turns the counts of failures into an outcome and an exit code. A script is parsed in full first,
 * so a malformed step ends the run before an engine exists. RunFile then builds its resources in
 * layers (log capture, data folder, flag snapshot, session, input feed) and relies on their
 * reverse destruction order. The steps share one ScenarioContext, and a failing step is recorded
 * and printed while the loop goes on. RunFiles repeats this for a list of files and keeps the
 * highest exit code.
 */
#include "platform/automation/scenario_runner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/audio/audio_log.h"
#include "platform/automation/engine_session.h"
#include "platform/automation/scenario_hooks.h"
#include "platform/automation/scenario_steps.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input_feed.h"
#include "platform/io/data_folder.h"
#include "platform/io/path_checks.h"
#include "platform/store/stores.h"
#include "platform/io/json_text.h"
#include "platform/io/log_text.h"

namespace wildkin {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxLineBytes = 1000;

struct Script {
  std::string name;
  uint64_t seed = 0;
  fs::path dataDir;  // empty: a temporary folder
  std::vector<ScenarioStep> steps;
};

// Reads and checks the whole script before anything runs; empty on success,
// else the error line.
std::string ReadScript(const fs::path& file, Script& script) {
  const std::string where = "scenario: " + file.string();
  if (auto why = WhyCannotRead(file)) return where + ": cannot open the file: " + *why;
  json doc;
  if (std::string error; !JsonText::ReadFile(file, doc, error)) return fmt::format("{}: {}", where, error);
  if (!doc.is_object()) return where + ": a script is an object {\"name\", \"seed\", \"steps\": [...]}";
  // Unknown keys are refused, not ignored: a misspelt "sead" would otherwise run the script with
  // seed 0 and nobody would notice.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (key != "name" && key != "seed" && key != "dataDir" && key != "steps")
      return fmt::format("{}: unknown key \"{}\" (a script takes \"name\", \"seed\", \"dataDir\", \"steps\")", where,
                         key);
  }
  // A bare file name has an empty parent path; "." keeps the paths built from scriptDir relative
  // to the working directory.
  const fs::path scriptDir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  script.name = file.stem().string();
  if (auto it = doc.find("name"); it != doc.end()) {
    if (!it->is_string()) return where + ": \"name\" is a string";
    script.name = it->get<std::string>();
  }
  if (auto it = doc.find("seed"); it != doc.end()) {
    // The JSON parser marks a non-negative whole number as unsigned, so this one test turns away
    // -1, 1.5 and "7" alike.
    if (!it->is_number_unsigned()) return fmt::format("{}: \"seed\" is a whole number, 0 or more, got {}", where, it->dump());
    script.seed = it->get<uint64_t>();
  }
  if (auto it = doc.find("dataDir"); it != doc.end()) {
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
      return where + ": \"dataDir\" is a folder path (relative to the script)";
    // The path operator drops scriptDir when the right side is absolute, so an absolute dataDir is
    // taken as it stands.
    script.dataDir = scriptDir / it->get<std::string>();
  }
  auto steps = doc.find("steps");
  if (steps == doc.end() || !steps->is_array()) return where + ": missing \"steps\": [ ... ]";
  for (size_t i = 0; i < steps->size(); ++i) {
    ScenarioStep step;
    std::string error;
    // Steps are numbered from 1 in messages: the entry at index 0 is step 1.
    const int number = static_cast<int>(i) + 1;
    if (!ScenarioSteps::Parse((*steps)[i], number, scriptDir, step, error))
      return fmt::format("{}: step {}: {}", where, number, error);
    script.steps.push_back(std::move(step));
  }
  return {};
}

// A folder of the run's own, removed when the run ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "wildkin-scenario-XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer itself, so pattern then holds the real name. On
    // failure path_ stays empty, which RunFile tests for.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Keeps a capturing sink on the log for as long as the object lives. Copying is off because the
// first copy destroyed would take the sink away from the others.
class ScopedCapture {
 public:
  ScopedCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }
  ~ScopedCapture() { Log::RemoveSink(sink_); }
  ScopedCapture(const ScopedCapture&) = delete;
  ScopedCapture& operator=(const ScopedCapture&) = delete;
  const CaptureSink& sink() const { return *sink_; }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

}  // namespace

// The codes rise with severity (0, 1, 2), which RunFiles relies on when it takes the maximum.
// Malformed leaves the switch for the return at the end.
int ScenarioResult::ExitCode() const {
  switch (outcome) {
    case Outcome::Passed: return ScenarioRunner::kPassed;
    case Outcome::Failed: return ScenarioRunner::kFailed;
    case Outcome::Malformed: break;
  }
  return ScenarioRunner::kMalformed;
}

ScenarioRunner::ScenarioRunner(std::ostream& out, ScenarioOptions options) : out_(out), options_(options) {}

void ScenarioRunner::Print(const std::string& line) {
  // Lines quote the script and the game (names, values, keys): one printed
  // line per message, bounded, whatever those hold.
  out_ << LogSafe(line, kMaxLineBytes) << '\n';
  // Flushed line by line, so what was printed is already out if a later step brings the process
  // down.
  out_.flush();
}

// The outcome starts as Malformed and changes only once the script has been read and its data
// folder settled, so the early returns for a bad script or a missing temporary folder need not set
// it.
ScenarioResult ScenarioRunner::RunFile(const fs::path& file) {
  ScenarioResult result;
  result.name = file.stem().string();
  Script script;
  if (std::string error = ReadScript(file, script); !error.empty()) {
    Print(error);
    result.messages.push_back(std::move(error));
    return result;
  }
  result.name = script.name;

  // The capture starts first so that the checks see every line of the run,
  // set-up included.
  ScopedCapture capture;
  // Declared before the session so that it outlives it: the engine and its store are gone by the
  // time the folder is deleted.
  std::optional<TemporaryFolder> temporary;
  if (script.dataDir.empty()) {
    temporary.emplace();
    if (temporary->path().empty()) {
      std::string error = fmt::format("scenario: {}: cannot make a temporary data folder", file.string());
      Print(error);
      result.messages.push_back(std::move(error));
      return result;
    }
  }
  // Game flags are process-wide: what a script sets is put back after it.
  const ScenarioHooks::Snapshot flags = ScenarioHooks::TakeSnapshot();
  {
    // Lives in a block of its own, so the engine is shut down before the flags are restored and
    // the temporary folder is removed.
    EngineSession session({temporary ? temporary->path() : script.dataDir, script.seed});
    // Checks on saved values mean nothing on a store that keeps none.
    if (!Stores::Database().IsPersistent()) {
      std::string line = fmt::format("scenario: {}: the data folder '{}' cannot hold saves, so nothing will be saved",
                                     file.string(), DataFolder::Path().string());
      if (!options_.allowNoSaves) {
        line += "; stopped (--allow-no-saves runs anyway)";
        Print(line);
        result.messages.push_back(std::move(line));
        // Booked as an action because no check has run; the summary then reads "0 of 0 checks
        // failed, 1 action failed".
        ++result.failedActions;
        result.outcome = ScenarioResult::Outcome::Failed;
        return result;
      }
      Print(line);
    }
    if (options_.verbose) SceneManager::AddLoadedListener([this](const Scene& s) { Print("  scene: " + s.name); });
    InputFeed input;
    ScenarioContext context{session, input, capture.sink(), {}};
    for (const ScenarioStep& step : script.steps) {
      // One mark is pushed here for each top-level step, before it runs: the length of the audio
      // log at that moment. Entries from that index on were logged after the step began.
      context.audioMarks.push_back(AudioLog::Current().entries().size());
      if (options_.verbose) Print(fmt::format("step {} ({})", step.number, step.description));
      const std::string failure = step.run(context);
      // Counted whether or not the check held, so failedChecks is a part of checks, as in "1 of 3
      // checks failed".
      if (step.isCheck) ++result.checks;
      if (failure.empty()) continue;
      ++(step.isCheck ? result.failedChecks : result.failedActions);
      std::string line = fmt::format("step {} ({}): {}", step.number, step.description, failure);
      Print(line);
      result.messages.push_back(std::move(line));
    }
    // Reached after failed steps too, since the loop does not stop at a failure.
    if (options_.afterSteps) options_.afterSteps();
  }
  ScenarioHooks::Restore(flags);
  // A script with an empty "steps" array has nothing that failed, so it passes with 0 checks.
  result.outcome = result.failedChecks + result.failedActions == 0 ? ScenarioResult::Outcome::Passed
                                                                    : ScenarioResult::Outcome::Failed;
  return result;
}

// With one passed, one failed and one malformed file this returns 2, and the closing line says "1
// passed, 2 failed", because a malformed script is counted among the failed ones. An empty list
// returns 0.
int ScenarioRunner::RunFiles(const std::vector<fs::path>& files) {
  int worst = kPassed;
  int passed = 0;
  int failed = 0;
  for (const fs::path& file : files) {
    const ScenarioResult r = RunFile(file);
    worst = std::max(worst, r.ExitCode());
    switch (r.outcome) {
      case ScenarioResult::Outcome::Passed:
        ++passed;
        Print(fmt::format("PASS {} ({}): {} check{} held", file.string(), r.name, r.checks, r.checks == 1 ? "" : "s"));
        break;
      case ScenarioResult::Outcome::Failed: {
        ++failed;
        std::string line = fmt::format("FAIL {} ({}): {} of {} checks failed", file.string(), r.name, r.failedChecks,
                                       r.checks);
        if (r.failedActions > 0)
          line += fmt::format(", {} action{} failed", r.failedActions, r.failedActions == 1 ? "" : "s");
        Print(line);
        break;
      }
      case ScenarioResult::Outcome::Malformed:
        ++failed;
        Print(fmt::format("FAIL {}: malformed script", file.string()));
        break;
    }
  }
  Print(fmt::format("scenarios: {} passed, {} failed", passed, failed));
  return worst;
}

}  // namespace wildkin
