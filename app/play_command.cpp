// `wildkin play`: the game in a window, a screenshot rendered off-screen, or
// the frame-time benchmark (frontend/play_runner.h).

#include <iostream>
#include <memory>

#include "app/autoplay_options.h"
#include "app/commands.h"
#include "app/common_options.h"
#include "autoplay/autoplay_session.h"
#include "frontend/play_runner.h"

namespace wildkin::app {
namespace {

// Starts the windowed runner in whichever mode the flags select. Parsing fills one shared
// PlayCommand, and Run checks the values, turns the window size text into numbers, and hands
// everything to PlayRunner. With autoplay on, two hooks are placed in the options first, so that
// an AutoplaySession gets a turn before each engine step and is closed at the end.
struct PlayCommand {
  PlayOptions options;
  AutoplayChoice autoplay;
  std::string windowed;
  std::string contentDir;

  int Run() {
    if (auto error = ApplyContent(contentDir)) return UsageError(*error);
    if (auto error = CheckSceneChoice(options.scene)) return UsageError(*error);
    // An empty text means the flag was not given, and width and height keep their defaults;
    // 1280x720 would set them to 1280 and 720.
    if (!windowed.empty() && !PlayRunner::ParseSize(windowed, options.width, options.height))
      return UsageError("--windowed: expected WIDTHxHEIGHT, e.g. 1280x720 (at least 320x240), got '" + windowed + "'");
    // Must come before the next line, since the runner learns of the hooks only through the
    // options it is given.
    if (autoplay.on) WatchAutoplay();
    return PlayRunner::Run(options);
  }

  // The game plays itself in the window (or up to the screenshot); the
  // player starts with the engine's first step and stops at its goal.
  void WatchAutoplay() {
    // Both hooks capture copies of these pointers, so they see the same session and the same done
    // flag after this method has returned. The inner pointer stays null until the first step.
    auto player = std::make_shared<std::unique_ptr<autoplay::AutoplaySession>>();
    auto done = std::make_shared<bool>(false);
    autoplay::AutoplayOptions o = autoplay.options;
    o.scene = options.scene;
    o.seed = options.seed;
    // The options are captured by value, as the local copy is gone by the time a step runs.
    options.beforeStep = [player, done, o](float dt) {
      if (*done) return;
      // Created here and not earlier because the session's constructor reads the game clock and
      // prints its opening line.
      if (!*player) *player = std::make_unique<autoplay::AutoplaySession>(o, std::cout);
      if (!(*player)->BeforeFrame(dt)) {
        (*player)->Finish();
        *done = true;
      }
    };
    // Covers a run that ends before the goal, such as a closed window: the summary is still
    // printed, but not twice, and not at all if no step ever ran.
    options.atEnd = [player, done] {
      if (*player && !*done) (*player)->Finish();
      player->reset();  // its input lets go while the engine still runs
    };
  }
};

}  // namespace

void RegisterPlayCommand(Cli& cli) {
  // The options below are bound to fields of this object, so it has to live until the command has
  // run; the callback's copy of the pointer sees to that.
  auto command = std::make_shared<PlayCommand>();
  PlayOptions& options = command->options;
  CLI::App& play = cli.AddCommand(
      "play",
      "Play in a window (1280x720, resizable; H shows the controls), or render a screenshot off-screen "
      "(--screenshot), or measure frame times (--bench).",
      [command] { return command->Run(); });
  play.add_option("--scene", options.scene,
                  "Scene to start in: a name from content/scenes/ or a scene file (.json); default: the start scene");
  play.add_option("--windowed", command->windowed, "Window size, WIDTHxHEIGHT (default 1280x720)");
  play.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  play.add_option("--screenshot", options.screenshot,
                  "Render off-screen (no window shows), write this PNG and exit (with --bench: the last measured frame)");
  play.add_option("--after", options.after, "Seconds of game time (fixed 1/60 s frames) before the screenshot")
      ->capture_default_str()
      ->check(SecondsRange());
  play.add_option("--scenario", options.scenario, "With --screenshot: run this scenario script, then take it");
  play.add_option("--show", options.show, "With --screenshot: open help, settings, inspector or frame-times first");
  play.add_flag("--bench", options.bench,
                "Frame-time benchmark: enemies, the player and companions on terrain; median and 95th percentile of "
                "render and interface time over --frames frames");
  play.add_option("--frames", options.benchFrames, "Frames the benchmark measures")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000000));
  play.add_option("--enemies", options.benchEnemies, "Enemies in the benchmark's scene")
      ->capture_default_str()
      ->check(CLI::Range(0, 100000));
  AddSeedOption(play, options.seed);
  AddDataDirOption(play, options.dataDir, "the configured data folder");
  AddContentOption(play, command->contentDir);
  AddAutoplayOptions(play, command->autoplay);
}

}  // namespace wildkin::app
