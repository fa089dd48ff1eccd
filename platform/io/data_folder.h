#pragma once
// The app's persistent data folder (saves, logs) and the check that keeps
// names from outside input inside it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace wildkin {

// Where the folder is, first match wins:
//   1. DataFolder::Set (the --data-dir flag),
//   2. the environment variable WILDKIN_DATA_DIR,
//   3. $XDG_DATA_HOME/wildkin (only if XDG_DATA_HOME is absolute),
//   4. $HOME/.local/share/wildkin (HOME, else the password database).
// Relative choices are made absolute at once, so a later change of the
// working directory does not move the saves. Thread-safe.
class DataFolder {
 public:
  // An empty path removes the override.
  static void Set(const std::filesystem::path& path);
  // Resolves the folder on first use and creates it (a failure is logged once;
  // the path is still returned and the store falls back to memory).
  static std::filesystem::path Path();
  // Forgets the override and the resolved folder (tests).
  static void Reset();

  // Maps a relative name from outside input (a scenario, a setting) to a path
  // inside the folder. Rejects, with one log line, empty names, absolute paths,
  // any ".." component and embedded NULs. The check is on the name only;
  // symbolic links placed inside the folder are trusted.
  static std::optional<std::filesystem::path> Resolve(std::string_view name);
};

}  // namespace wildkin
