/*
 * Defines options that several commands share, with validators that refuse bad numbers during the
 * parse, and two checks to be made after it. ApplyContent selects and examines the content folder;
 * CheckSceneChoice looks up scene names in that folder, so it must come second for --content to
 * count. Both return nullopt when all is well and otherwise a message to print.
 */
#include "app/common_options.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <limits>
#include <vector>

#include "app/nearest_word.h"
#include "platform/automation/engine_session.h"
#include "platform/content/content_root.h"
#include "platform/io/path_checks.h"

namespace wildkin::app {
namespace {

namespace fs = std::filesystem;

// The seed is held in 64 bits but limited to 32, so 4294967296 parses and is then refused by the
// range test.
constexpr uint64_t kMaxSeed = std::numeric_limits<uint32_t>::max();

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The scenes that load by name: content/scenes/*.json, sorted.
std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code forms do not throw on file-system errors: a missing scenes folder gives an
  // empty list, and a failure midway ends the loop with the names read so far.
  for (fs::directory_iterator it(ContentRoot::Path() / "scenes", ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  }
  // Directory order is unspecified, so sorting keeps the error text stable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ContentFolderWhere() {
  switch (ContentRoot::PathOrigin()) {
    case ContentRoot::Origin::Set: return "given with --content";
    case ContentRoot::Origin::Environment: return "from WILDKIN_CONTENT_DIR";
    case ContentRoot::Origin::BesideExecutable: break;
  }
  return "beside the executable";
}

}  // namespace

void AddSeedOption(CLI::App& command, uint64_t& seed) {
  command.add_option("--seed", seed, "Seed of the random generator, 0 to 4294967295, so a run replays exactly")
      ->capture_default_str()
      ->check(CLI::Validator(
          [](const std::string& text) -> std::string {
            // from_chars skips no blanks and, for an unsigned type, takes no sign, so " 5", "+5"
            // and "-1" fail; "12x" fails because at stops before end. An empty result tells CLI11
            // that the value passed.
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            if (!text.empty() && error == std::errc() && at == end && value <= kMaxSeed) return {};
            return fmt::format("'{}' is not a whole number from 0 to {}", text, kMaxSeed);
          },
          "0..4294967295"));
}

CLI::Validator SecondsRange() {
  // The runners count whole 1/60 s frames in an int.
  const double most = std::floor(static_cast<double>(INT_MAX) / EngineSession::kFramesPerSecond);
  // At 60 frames a second, 2147483647 / 60 is about 35791394.1, so most is 35791394 and the frame
  // count still fits an int.
  return CLI::Validator(
      [most](const std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        // from_chars also reads "nan" and "inf"; NaN fails both comparisons and infinity exceeds
        // most, so neither gets through. Exponents are fine: "1e3" means 1000.
        if (!text.empty() && error == std::errc() && at == end && value >= 0 && value <= most) return {};
        return fmt::format("'{}' is not a number of seconds from 0 to {:.0f}", text, most);
      },
      fmt::format("0..{:.0f}", most));
}

void AddDataDirOption(CLI::App& command, fs::path& dataDir, const std::string& defaultText) {
  command.add_option("--data-dir", dataDir,
                     "Folder for saves (the progress and currency stores); default: " + defaultText);
}

void AddAllowNoSavesFlag(CLI::App& command, bool& allowNoSaves) {
  command.add_flag("--allow-no-saves", allowNoSaves,
                   "Run even when the data folder cannot hold saves (nothing is saved then)");
}

void AddContentOption(CLI::App& command, std::string& contentDir) {
  command.add_option("--content", contentDir,
                     "Folder of the game's content (build.json, scenes/, templates/); default: $WILDKIN_CONTENT_DIR, "
                     "else the content installed beside the executable (share/wildkin/content)");
}

std::optional<std::string> ApplyContent(const std::string& contentDir) {
  // An empty argument leaves the choice to the environment variable or the executable's
  // surroundings. Set must come before Path, which is read next.
  if (!contentDir.empty()) ContentRoot::Set(contentDir);
  const fs::path folder = ContentRoot::Path();
  const auto why = WhyNotAFolder(folder);
  if (!why) return std::nullopt;
  // No single path was named by the user in this case, so the message lists every candidate that
  // was tried.
  if (ContentRoot::PathOrigin() == ContentRoot::Origin::BesideExecutable) {
    std::string looked;
    for (const fs::path& candidate : ContentRoot::BesideExecutable()) {
      looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    return fmt::format(
        "the content folder is missing: none found beside the executable (looked in {}); name one "
        "with --content",
        looked);
  }
  std::error_code ec;
  // Says "missing" only when exists gave a clear no; if the query itself failed, the message below
  // gives the reason instead.
  if (!fs::exists(folder, ec) && !ec) {
    return fmt::format("the content folder '{}' ({}) is missing", folder.string(), ContentFolderWhere());
  }
  return fmt::format("the content folder '{}' ({}) cannot be used: {}", folder.string(), ContentFolderWhere(), *why);
}

std::optional<std::string> CheckSceneChoice(const std::string& scene) {
  if (scene.empty()) return std::nullopt;
  // The ending decides the meaning: "forest.json" is a file path that must be readable, while
  // "forest" must match a scene name exactly.
  if (scene.ends_with(".json")) {
    if (const auto why = WhyCannotRead(scene)) return fmt::format("cannot read the scene file '{}': {}", scene, *why);
    return std::nullopt;
  }
  const std::vector<std::string> names = SceneNames();
  if (std::find(names.begin(), names.end(), scene) != names.end()) return std::nullopt;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return fmt::format("unknown scene {}{} (the scenes of this build: {})", Quoted(scene), DidYouMean(scene, names),
                     list.empty() ? "none" : list);
}

}  // namespace wildkin::app
