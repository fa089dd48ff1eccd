#pragma once
// `wildkin headless --autoplay`: a fresh engine runs the game from its start
// scene at fixed 1/60 s frames while the autoplay player plays it through
// input only. Prints one line per game event the player notices and a
// summary; optionally writes the summary and a per-quest table as JSON.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>

namespace wildkin::autoplay {

struct AutoplayOptions {
  int animal = 0;
  int quests = 5;              // quests to complete (after the tutorial)
  uint64_t seed = 1;
  double questSeconds = 600.0;  // game time allowed per quest before giving up
  double menuSeconds = 120.0;   // game time allowed outside the game scene in a row
  std::string scene;            // start scene; empty: build index 0
  std::filesystem::path dataDir;
  std::filesystem::path report;  // JSON summary; empty: none
  std::string name = "Robin";
  bool allowNoSaves = false;
  bool verbose = false;  // also a line per tap
  // Soak runs: print the process's resident memory every this many seconds
  // of game time (0: never).
  double memoryEvery = 0.0;
  // Soak runs: play on until this much game time has passed, whatever the
  // quest count (0: stop at the quest count).
  double playSeconds = 0.0;
};

class AutoplayRunner {
 public:
  static constexpr int kDone = 0;
  static constexpr int kGaveUp = 1;     // a quest (or a menu) took longer than allowed
  static constexpr int kCannotRun = 2;  // no start scene, no saves, bad options

  static int Run(const AutoplayOptions& options, std::ostream& out = std::cout);
};

// Resident memory of this process in kilobytes (0 where it cannot be read).
long ResidentKilobytes();

}  // namespace wildkin::autoplay
