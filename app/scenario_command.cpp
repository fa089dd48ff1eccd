// `wildkin scenario FILE...`: scenario scripts, each in a fresh engine.

#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/common_options.h"
#include "platform/automation/scenario_runner.h"

namespace wildkin::app {
namespace {

struct ScenarioCommand {
  std::vector<std::string> files;
  ScenarioOptions options;
  std::string contentDir;

  int Run() const {
    if (auto error = ApplyContent(contentDir)) return UsageError(*error);
    std::vector<std::filesystem::path> paths(files.begin(), files.end());
    return ScenarioRunner(std::cout, options).RunFiles(paths);
  }
};

}  // namespace

void RegisterScenarioCommand(Cli& cli) {
  auto command = std::make_shared<ScenarioCommand>();
  CLI::App& app = cli.AddCommand(
      "scenario",
      "Run scenario scripts (docs/scenarios.md), each in a fresh engine with its own temporary save folder; prints "
      "each failed step and a PASS/FAIL line per file. Exit code 0 when every check held, 1 when one failed, 2 when "
      "a script is malformed or cannot be read.",
      [command] { return command->Run(); });
  // A file that cannot be read is reported like a malformed script (exit 2)
  // and the other files still run.
  app.add_option("files", command->files, "Scenario scripts (JSON) to run in turn")->required();
  app.add_flag("-v,--verbose", command->options.verbose, "Print each step as it starts");
  AddAllowNoSavesFlag(app, command->options.allowNoSaves);
  AddContentOption(app, command->contentDir);
}

}  // namespace wildkin::app
