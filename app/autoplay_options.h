#pragma once
// The autoplay player's options on `wildkin headless` (and, later, `play`):
// --autoplay switches it on; the rest say what it plays and how long it tries.

#include <CLI/CLI.hpp>

#include "autoplay/autoplay_runner.h"

namespace wildkin::app {

struct AutoplayChoice {
  bool on = false;
  autoplay::AutoplayOptions options;
};

void AddAutoplayOptions(CLI::App& command, AutoplayChoice& choice);

}  // namespace wildkin::app
