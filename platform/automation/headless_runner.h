#pragma once
// Runs the game's scenes without a window at fixed 1/60 s frames (the
// autoplay demo, smoke runs). What a user follows — where the saves go, each
// scene change ("scene: GamePlay"), the closing summary — is printed on the
// output stream; diagnostics are log lines (stderr). When asked, a file gets
// both, in order.

#include <cstdint>
#include <filesystem>
#include <iostream>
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
  bool allowNoSaves = false;      // run on even when the data folder cannot hold saves
};

class HeadlessRunner {
 public:
  // Exit codes.
  static constexpr int kOk = 0;
  static constexpr int kSceneFailed = 1;  // the start scene could not load
  static constexpr int kCannotSave = 1;   // the data folder cannot hold saves (and that was not allowed)
  static constexpr int kBadOptions = 2;   // negative time, unwritable log file

  static int Run(const HeadlessOptions& options, std::ostream& out = std::cout);
};

}  // namespace wildkin
