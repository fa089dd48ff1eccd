#pragma once
// Runs scenario scripts (docs/scenarios.md). Each script runs in a fresh
// engine with its own temporary data folder and store, one input feed and a
// capture of the log; every failed step prints one line, and the run goes on
// so that all failures show.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace wildkin {

struct ScenarioOptions {
  bool verbose = false;       // also print each step as it starts
  bool allowNoSaves = false;  // run a script whose data folder cannot hold saves (else it fails)
  // Runs after the last step while the scenario's engine still lives (the
  // front end's screenshot of where a scenario ends).
  std::function<void()> afterSteps = nullptr;
};

struct ScenarioResult {
  enum class Outcome { Passed, Failed, Malformed };
  Outcome outcome = Outcome::Malformed;
  std::string name;  // the script's "name", else the file's stem
  int checks = 0;    // check steps run
  int failedChecks = 0;
  int failedActions = 0;  // actions that could not be done (a click on a missing object)
  // The lines printed: one per failed step, or the one error of a malformed script.
  std::vector<std::string> messages;

  int ExitCode() const;
};

class ScenarioRunner {
 public:
  static constexpr int kPassed = 0;
  static constexpr int kFailed = 1;
  static constexpr int kMalformed = 2;

  explicit ScenarioRunner(std::ostream& out, ScenarioOptions options = {});

  ScenarioResult RunFile(const std::filesystem::path& file);
  // Each file in turn, a PASS/FAIL line for each and a closing count
  // ("scenarios: 2 passed, 1 failed"); returns the worst exit code.
  int RunFiles(const std::vector<std::filesystem::path>& files);

 private:
  void Print(const std::string& line);

  std::ostream& out_;
  ScenarioOptions options_;
};

}  // namespace wildkin
