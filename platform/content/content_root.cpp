/*
 * Picks the folder that content files are read from and joins relative names to it. Path tries a
 * folder given to Set, then the environment, then the places near the executable, while Resolve
 * looks in the overlay first for each file. The set folder and the overlay live in function-local
 * statics shared by the whole process, so they last until replaced or Reset.
 */
#include "platform/content/content_root.h"

#include <cstdlib>
#include <optional>

namespace wildkin {
namespace {

// An optional keeps "nothing set" apart from a path that was set, even an empty one.
std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> path;
  return path;
}

std::filesystem::path& Overlay() {
  static std::filesystem::path path;
  return path;
}

const char* EnvironmentFolder() {
  const char* env = std::getenv("WILDKIN_CONTENT_DIR");
  // An empty variable counts as unset, so the search goes on beside the executable.
  return env && *env ? env : nullptr;
}

// The first existing candidate, else the first (so a message can name it);
// found once, the executable does not move.
const std::filesystem::path& FoundBesideExecutable() {
  static const std::filesystem::path found = [] {
    const auto candidates = ContentRoot::BesideExecutable();
    for (const auto& candidate : candidates) {
      std::error_code ec;
      // The error_code overload turns an unreadable candidate into false instead of an exception.
      if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return candidates.empty() ? std::filesystem::path("content") : candidates.front();
  }();
  return found;
}

}  // namespace

void ContentRoot::SetOverlay(std::filesystem::path folder) { Overlay() = std::move(folder); }

std::filesystem::path ContentRoot::Resolve(const std::filesystem::path& relative) {
  if (!Overlay().empty()) {
    std::error_code ec;
    auto candidate = Overlay() / relative;
    // The test is made per file: one missing from the overlay still comes from the root. The root
    // path is returned unchecked, so a missing file shows up when it is read.
    if (std::filesystem::exists(candidate, ec)) return candidate;
  }
  return Path() / relative;
}

std::vector<std::filesystem::path> ContentRoot::BesideExecutable() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  const std::filesystem::path dir = exe.parent_path();
  // For /opt/game/bin/wildkin this gives /opt/game/share/wildkin/content, /opt/game/bin/content
  // and /opt/game/content, in that order.
  return {(dir.parent_path() / "share" / "wildkin" / "content").lexically_normal(), dir / "content",
          (dir.parent_path() / "content").lexically_normal()};
}

// Must test in the same order as Path, or messages would name the wrong origin.
ContentRoot::Origin ContentRoot::PathOrigin() {
  if (Override()) return Origin::Set;
  if (EnvironmentFolder()) return Origin::Environment;
  return Origin::BesideExecutable;
}

std::filesystem::path ContentRoot::Path() {
  if (Override()) return *Override();
  if (const char* env = EnvironmentFolder()) return env;
  return FoundBesideExecutable();
}

void ContentRoot::Set(std::filesystem::path path) { Override() = std::move(path); }

void ContentRoot::Reset() {
  Override().reset();
  Overlay().clear();
}

}  // namespace wildkin
