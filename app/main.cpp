// The wildkin command: runs scenes without a window, scenario scripts and the
// engine demo. Every subcommand returns the exit code of what it ran.

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "demo/engine_demo.h"
#include "platform/automation/headless_runner.h"
#include "platform/automation/scenario_runner.h"
#include "platform/content/content_root.h"
#include "platform/sdk/crash_reports.h"

namespace {

void AddContentOption(CLI::App& command, std::string& contentDir) {
  command.add_option("--content", contentDir,
                     "Folder of the game's content (build.json, scenes/, templates/); default: $WILDKIN_CONTENT_DIR, "
                     "else the source tree's content/");
}

void ApplyContent(const std::string& contentDir) {
  if (!contentDir.empty()) wildkin::ContentRoot::Set(contentDir);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Wildkin, a 3D animal-life game, and the tools that run it without a window."};
  app.require_subcommand(1);
  int exitCode = 0;

  std::string contentDir;

  wildkin::HeadlessOptions headless;
  CLI::App* headlessCommand = app.add_subcommand(
      "headless", "Run the game's scenes without a window at fixed 1/60 s frames, printing each scene change "
                  "(\"scene: NAME\") and every log line on stderr.");
  headlessCommand->add_option("--scene", headless.scene,
                              "Scene to start in: a name from content/scenes/, or a scene file ending in .json; "
                              "default: the first scene of content/build.json");
  headlessCommand->add_option("--seconds", headless.seconds, "Game time to run, in seconds")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  headlessCommand->add_option("--seed", headless.seed, "Seed of the random generator, so a run replays exactly")
      ->capture_default_str();
  headlessCommand->add_option("--data-dir", headless.dataDir,
                              "Folder for saves (the progress and currency stores); default: $WILDKIN_DATA_DIR, "
                              "else $XDG_DATA_HOME/wildkin or ~/.local/share/wildkin");
  headlessCommand->add_option("--log", headless.logFile, "Also append every log line to this file");
  AddContentOption(*headlessCommand, contentDir);
  headlessCommand->callback([&] {
    ApplyContent(contentDir);
    exitCode = wildkin::HeadlessRunner::Run(headless);
  });

  std::vector<std::string> scenarioFiles;
  wildkin::ScenarioOptions scenario;
  CLI::App* scenarioCommand = app.add_subcommand(
      "scenario", "Run scenario scripts (docs/scenarios.md), each in a fresh engine with its own temporary save "
                  "folder; prints each failed step and a PASS/FAIL line per file. Exit code 0 when every check "
                  "held, 1 when one failed, 2 when a script is malformed.");
  // A file that cannot be read is reported like a malformed script (exit 2).
  scenarioCommand->add_option("files", scenarioFiles, "Scenario scripts (JSON) to run in turn")->required();
  scenarioCommand->add_flag("-v,--verbose", scenario.verbose, "Print each step as it starts");
  AddContentOption(*scenarioCommand, contentDir);
  scenarioCommand->callback([&] {
    ApplyContent(contentDir);
    std::vector<std::filesystem::path> files(scenarioFiles.begin(), scenarioFiles.end());
    exitCode = wildkin::ScenarioRunner(std::cout, scenario).RunFiles(files);
  });

  // ---- engine demo hook: demo/engine_demo.h (the demo itself lives in demo/) ----
  wildkin::DemoOptions demo;
  CLI::App* demoCommand = app.add_subcommand(
      "demo", "Run the engine demo: a meadow built in code, stepped at fixed 1/60 s frames, printing what happens.");
  demoCommand->add_option("--seconds", demo.seconds, "Game time to run, in seconds")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  demoCommand->add_option("--seed", demo.seed, "Seed of the random generator")->capture_default_str();
  demoCommand->add_option("--data-dir", demo.dataDir, "Folder for saves; default: the configured data folder");
  demoCommand->callback([&] { exitCode = wildkin::RunEngineDemo(demo); });
  // ---- end of the engine demo hook ----

  // Plain --help shows every subcommand with its options; `wildkin
  // SUBCOMMAND --help` shows one.
  app.set_help_flag();
  app.set_help_all_flag("-h,--help", "Print this help, with every subcommand and its options, and exit");

  // An error that escapes a frame ends the run here, with a crash report.
  return wildkin::CrashReports::RunGuarded([&] {
    CLI11_PARSE(app, argc, argv);
    return exitCode;
  });
}
