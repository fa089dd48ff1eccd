// `wildkin headless`: the game's scenes without a window.

#include <memory>

#include "app/autoplay_options.h"
#include "app/commands.h"
#include "app/common_options.h"
#include "platform/automation/headless_runner.h"
#include "platform/io/path_checks.h"

namespace wildkin::app {
namespace {

// Runs scenes without a window, either for a set time or with the autoplay player in control. The
// options are parsed into one shared HeadlessCommand; its Run checks content folder, scene and log
// file in turn, so a bad value ends in a usage error before an engine starts, and then picks the
// runner.
struct HeadlessCommand {
  HeadlessOptions options;
  AutoplayChoice autoplay;
  const CLI::Option* secondsOption = nullptr;  // given: an autoplay run plays that long
  std::string contentDir;

  int Run() const {
    // Comes first because the scene check looks names up in the content folder chosen here.
    if (auto error = ApplyContent(contentDir)) return UsageError(*error);
    if (auto error = CheckSceneChoice(options.scene)) return UsageError(*error);
    if (!options.logFile.empty()) {
      if (auto why = WhyCannotAppend(options.logFile)) {
        return UsageError("cannot open the log file '" + options.logFile.string() + "': " + *why);
      }
    }
    if (autoplay.on) return RunAutoplay();
    return HeadlessRunner::Run(options);
  }

  int RunAutoplay() const {
    // A copy, since Run is const; the flags shared with a plain headless run replace the values in
    // it.
    autoplay::AutoplayOptions run = autoplay.options;
    run.scene = options.scene;
    run.seed = options.seed;
    run.dataDir = options.dataDir;
    run.allowNoSaves = options.allowNoSaves;
    // The bound number has a default, so only the option's count tells whether --seconds was
    // typed. With --seconds 90 the run plays for 90 s; without it the default must not become a
    // time goal.
    if (secondsOption && secondsOption->count() > 0) run.playSeconds = options.seconds;
    return autoplay::AutoplayRunner::Run(run);
  }
};

}  // namespace

void RegisterHeadlessCommand(Cli& cli) {
  auto command = std::make_shared<HeadlessCommand>();
  CLI::App& app = cli.AddCommand(
      "headless",
      "Run the game's scenes without a window at fixed 1/60 s frames, printing where the saves go and each scene "
      "change (\"scene: NAME\") on stdout, and every log line on stderr.",
      [command] { return command->Run(); });
  app.add_option("--scene", command->options.scene,
                 "Scene to start in: a name from content/scenes/, or a scene file ending in .json; default: the first "
                 "scene of content/build.json");
  AddSecondsOption(app, command->options.seconds);
  // Has to follow AddSecondsOption: get_option throws for a name that is not registered yet.
  command->secondsOption = app.get_option("--seconds");
  AddSeedOption(app, command->options.seed);
  AddDataDirOption(app, command->options.dataDir,
                   "$WILDKIN_DATA_DIR, else $XDG_DATA_HOME/wildkin or ~/.local/share/wildkin");
  AddAllowNoSavesFlag(app, command->options.allowNoSaves);
  app.add_option("--log", command->options.logFile, "Also append every log line and what is printed to this file");
  AddContentOption(app, command->contentDir);
  AddAutoplayOptions(app, command->autoplay);
}

}  // namespace wildkin::app
