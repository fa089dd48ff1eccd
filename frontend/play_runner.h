#pragma once
// What `wildkin play` runs: the game in a window, a screenshot of a scene
// (or of where a scenario ends) rendered off-screen, or the frame-time
// benchmark.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace wildkin {

struct PlayOptions {
  std::string scene;  // a name or a scene file (.json); empty: the build's start scene
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::filesystem::path screenshot;  // set: render off-screen, write this PNG, exit
  double after = 1.0;                // seconds of game time before the screenshot
  std::filesystem::path scenario;    // with screenshot: run this script first
  std::string show;                  // with screenshot: a front-end window to open (help, settings, ...)
  bool bench = false;                // frame-time benchmark (docs/performance.md)
  int benchFrames = 600;
  int benchEnemies = 200;
  std::filesystem::path dataDir;
  uint64_t seed = 1;
  // A player of the game's own (the autoplay): called before each engine
  // step of the window or the screenshot run with the step's seconds, and
  // once at the end while the engine still runs.
  std::function<void(float)> beforeStep;
  std::function<void()> atEnd;
};

class PlayRunner {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailed = 1;      // no window, the scene did not load, the file was not written
  static constexpr int kBadOptions = 2;

  static int Run(const PlayOptions& options);
  // Whether a window can be shown here (a display is set), so a plain run
  // opens the window rather than the headless run.
  static bool WindowAvailable();
  // "1280x720" -> 1280, 720; false for anything else.
  static bool ParseSize(const std::string& text, int& width, int& height);
};

}  // namespace wildkin
