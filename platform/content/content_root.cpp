#include "platform/content/content_root.h"

#include <cstdlib>
#include <optional>

#ifndef WILDKIN_DEFAULT_CONTENT_DIR
#define WILDKIN_DEFAULT_CONTENT_DIR "content"
#endif

namespace wildkin {
namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> path;
  return path;
}

std::filesystem::path& Overlay() {
  static std::filesystem::path path;
  return path;
}

}  // namespace

void ContentRoot::SetOverlay(std::filesystem::path folder) { Overlay() = std::move(folder); }

std::filesystem::path ContentRoot::Resolve(const std::filesystem::path& relative) {
  if (!Overlay().empty()) {
    std::error_code ec;
    auto candidate = Overlay() / relative;
    if (std::filesystem::exists(candidate, ec)) return candidate;
  }
  return Path() / relative;
}

std::filesystem::path ContentRoot::Path() {
  if (Override()) return *Override();
  if (const char* env = std::getenv("WILDKIN_CONTENT_DIR"); env && *env) return env;
  return WILDKIN_DEFAULT_CONTENT_DIR;
}

void ContentRoot::Set(std::filesystem::path path) { Override() = std::move(path); }

void ContentRoot::Reset() {
  Override().reset();
  Overlay().clear();
}

}  // namespace wildkin
