#pragma once
// `wildkin play`: the game in a window, an off-screen screenshot, or the
// frame-time benchmark (frontend/play_runner.h).

#include <CLI/CLI.hpp>

#include <string>

namespace wildkin {

// Adds the subcommand; `contentDir` is the shared --content option's value
// and `exitCode` receives the run's exit code.
void RegisterPlayCommand(CLI::App& app, std::string& contentDir, int& exitCode);

}  // namespace wildkin
