#include "app/play_command.h"

#include <memory>

#include "frontend/play_runner.h"
#include "platform/content/content_root.h"

namespace wildkin {

void RegisterPlayCommand(CLI::App& app, std::string& contentDir, int& exitCode) {
  auto options = std::make_shared<PlayOptions>();
  auto windowed = std::make_shared<std::string>();
  CLI::App* play = app.add_subcommand(
      "play", "Play in a window (1280x720, resizable; H shows the controls), or render a screenshot off-screen "
              "(--screenshot), or measure frame times (--bench).");
  play->add_option("--scene", options->scene,
                   "Scene to start in: a name from content/scenes/ or a scene file (.json); default: the start scene");
  play->add_option("--windowed", *windowed, "Window size, WIDTHxHEIGHT (default 1280x720)");
  play->add_flag("--fullscreen", options->fullscreen, "Fill the screen");
  play->add_option("--screenshot", options->screenshot,
                   "Render off-screen (no window shows) and write this PNG, then exit");
  play->add_option("--after", options->after, "Seconds of game time (fixed 1/60 s frames) before the screenshot")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  play->add_option("--scenario", options->scenario, "With --screenshot: run this scenario script, then take it");
  play->add_option("--show", options->show, "With --screenshot: open help, settings, inspector or frame-times first");
  play->add_flag("--bench", options->bench,
                 "Frame-time benchmark: 200 enemies, the player and companions on terrain; median and 95th "
                 "percentile of render and interface time over --frames frames");
  play->add_option("--frames", options->benchFrames, "Frames the benchmark measures")->capture_default_str()->check(CLI::PositiveNumber);
  play->add_option("--enemies", options->benchEnemies, "Enemies in the benchmark's scene")->capture_default_str()->check(CLI::NonNegativeNumber);
  play->add_option("--data-dir", options->dataDir, "Folder for saves; default: the configured data folder");
  play->add_option("--seed", options->seed, "Seed of the random generator")->capture_default_str();
  play->add_option("--content", contentDir, "Folder of the game's content; default: $WILDKIN_CONTENT_DIR, else content/");
  play->callback([options, windowed, &contentDir, &exitCode] {
    if (!contentDir.empty()) ContentRoot::Set(contentDir);
    if (!windowed->empty() && !PlayRunner::ParseSize(*windowed, options->width, options->height))
      throw CLI::ValidationError("--windowed", "expected WIDTHxHEIGHT, e.g. 1280x720 (at least 320x240)");
    exitCode = PlayRunner::Run(*options);
  });
}

}  // namespace wildkin
