#pragma once
// Runs the game's scenes without a window at fixed 1/60 s frames (the
// autoplay demo, smoke runs): prints each scene change ("scene: GamePlay")
// and every log line as it happens, on stderr and, when asked, into a file.

#include <cstdint>
#include <filesystem>
#include <string>

namespace wildkin {

struct HeadlessOptions {
  // A scene name, or a scene file path ending in ".json"; empty: the start
  // scene (build index 0).
  std::string scene;
  double seconds = 10.0;
  uint64_t seed = 1;
  std::filesystem::path dataDir;  // empty: the configured data folder
  std::filesystem::path logFile;  // empty: stderr only
};

class HeadlessRunner {
 public:
  // Exit codes.
  static constexpr int kOk = 0;
  static constexpr int kSceneFailed = 1;  // the start scene could not load
  static constexpr int kBadOptions = 2;   // negative time, unwritable log file

  static int Run(const HeadlessOptions& options);
};

}  // namespace wildkin
