/*
 * Chooses the folder for persistent data, creates it and keeps the answer until Set or Reset
 * clears it. One mutex guards both the override and the cached answer, and Path holds it
 * throughout, so concurrent first callers share one choice. Resolve checks a name without the
 * lock, then joins it to Path().
 */
#include "platform/io/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/engine/log.h"
#include "platform/io/log_text.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

struct FolderState {
  std::mutex mutex;
  std::optional<fs::path> override;
  std::optional<fs::path> resolved;
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the choice moves on to the next source.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

fs::path MakeAbsolute(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  // If the working directory cannot be read, the path stays as given and is only tidied.
  return (ec ? path : absolute).lexically_normal();
}

fs::path HomeFolder() {
  if (auto home = Env("HOME"); home && fs::path(*home).is_absolute()) return *home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system states no limit, hence the fixed size.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also returns 0 but leaves found null. pw_dir points into buffer, so it
  // must be copied into a path before returning.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && fs::path(found->pw_dir).is_absolute()) {
    return found->pw_dir;
  }
  return {};
}

fs::path Choose(const std::optional<fs::path>& override) {
  if (override) return *override;
  if (auto dir = Env("WILDKIN_DATA_DIR")) return MakeAbsolute(*dir);
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (auto xdg = Env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
    return fs::path(*xdg).lexically_normal() / "wildkin";
  }
  if (fs::path home = HomeFolder(); !home.empty()) {
    return home.lexically_normal() / ".local" / "share" / "wildkin";
  }
  fs::path fallback = MakeAbsolute("wildkin-data");
  Log::Warningf("io: no home folder known; keeping data in '{}'", fallback.string());
  return fallback;
}

}  // namespace

void DataFolder::Set(const std::filesystem::path& path) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (path.empty()) {
    state.override.reset();
  } else {
    state.override = MakeAbsolute(path);
  }
  // Without this, Path() would keep returning the folder chosen earlier.
  state.resolved.reset();
}

std::filesystem::path DataFolder::Path() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  if (state.resolved) return *state.resolved;
  fs::path folder = Choose(state.override);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) Log::Errorf("io: cannot create the data folder '{}': {}", folder.string(), ec.message());
  // Kept even if creation failed, so later calls neither retry nor log again.
  state.resolved = folder;
  return folder;
}

void DataFolder::Reset() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.override.reset();
  state.resolved.reset();
}

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view name) {
  auto reject = [&](std::string_view why) -> std::optional<fs::path> {
    Log::Warningf("io: rejected data file name '{}' ({})", LogSafe(name), why);
    return std::nullopt;
  };
  if (name.empty()) return reject("empty");
  if (name.find('\0') != std::string_view::npos) return reject("contains a NUL byte");
  fs::path relative{std::string(name)};
  // Joining an absolute path with / would discard the folder on the left.
  if (relative.has_root_path()) return reject("absolute path");
  bool named = false;
  for (const fs::path& part : relative) {
    // Any ".." is refused, even a harmless one as in "a/../b".
    if (part == "..") return reject("leaves the data folder");
    // "." and "./" have no real component, so named stays false.
    if (!part.empty() && part != ".") named = true;
  }
  if (!named) return reject("names the data folder itself");
  // With the folder /d, "./saves//a.json" becomes /d/saves/a.json.
  return (Path() / relative).lexically_normal();
}

}  // namespace wildkin
