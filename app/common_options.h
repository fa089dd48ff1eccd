#pragma once
// Options several commands share, with the checks that turn a bad value into
// one readable line before anything runs.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wildkin::app {

// --seed: a whole number from 0 to 4294967295 (negative, empty and larger
// values are refused by name).
void AddSeedOption(CLI::App& command, uint64_t& seed);

// --seconds: game time from 0 up to the longest run the frame counter holds,
// both stated in plain numbers.
CLI::Validator SecondsRange();
template <class T>
void AddSecondsOption(CLI::App& command, T& seconds) {
  command.add_option("--seconds", seconds, "Game time to run, in seconds")
      ->capture_default_str()
      ->check(SecondsRange());
}

// --data-dir and --allow-no-saves.
void AddDataDirOption(CLI::App& command, std::filesystem::path& dataDir, const std::string& defaultText);
void AddAllowNoSavesFlag(CLI::App& command, bool& allowNoSaves);

// --content; ApplyContent sets it as the content root and checks the folder
// that will be used (flag, environment or the one beside the executable).
void AddContentOption(CLI::App& command, std::string& contentDir);
// The usage error, or nothing when the content folder can be read.
std::optional<std::string> ApplyContent(const std::string& contentDir);

// For --scene: a scene name must be one of content/scenes/; the error lists
// them with the nearest. A name ending in ".json" is a file that must open.
std::optional<std::string> CheckSceneChoice(const std::string& scene);

}  // namespace wildkin::app
