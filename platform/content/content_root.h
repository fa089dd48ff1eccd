#pragma once
// Where content files are read from: the folder the runner set (a flag),
// else `WILDKIN_CONTENT_DIR` in the environment, else a folder found beside
// the executable (see BesideExecutable), so no build path is compiled in.

#include <filesystem>
#include <vector>

namespace wildkin {

class ContentRoot {
 public:
  static std::filesystem::path Path();
  // Where Path() comes from, for messages about a missing folder.
  enum class Origin { Set, Environment, BesideExecutable };
  static Origin PathOrigin();
  // The places searched when nothing names the folder, in order: an install
  // (bin/wildkin with share/wildkin/content), then the content link a build
  // tree has next to its executables or one folder up (tests/).
  static std::vector<std::filesystem::path> BesideExecutable();
  static void Set(std::filesystem::path path);
  static void Reset();
  // A folder searched before the root (a scenario's own fixture with its
  // templates beside it); empty to drop it.
  static void SetOverlay(std::filesystem::path folder);
  // overlay/relative when that exists, else Path()/relative, e.g. "scenes/GamePlay.json".
  static std::filesystem::path Resolve(const std::filesystem::path& relative);
};

}  // namespace wildkin
