#pragma once
// Where content files are read from: the folder the runner set (a flag),
// else `WILDKIN_CONTENT_DIR` in the environment, else the source tree's
// content/ folder baked in at build time.

#include <filesystem>

namespace wildkin {

class ContentRoot {
 public:
  static std::filesystem::path Path();
  static void Set(std::filesystem::path path);
  static void Reset();
  // A folder searched before the root (a scenario's own fixture with its
  // templates beside it); empty to drop it.
  static void SetOverlay(std::filesystem::path folder);
  // overlay/relative when that exists, else Path()/relative, e.g. "scenes/GamePlay.json".
  static std::filesystem::path Resolve(const std::filesystem::path& relative);
};

}  // namespace wildkin
