// `wildkin reset-progress`: starts the game over by moving the saves aside
// (never deleting them), after asking or with --yes.

#include <algorithm>
#include <cctype>
#include <iostream>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/common_options.h"
#include "platform/io/data_folder.h"
#include "platform/store/store_database.h"

namespace wildkin::app {
namespace {

namespace fs = std::filesystem;

// Starts the game over by renaming the save file, after a question that only "y" or "yes" in any
// letter case accepts; an empty line, other text or the end of input counts as no. Run finds the
// file, asks unless --yes was given, and then has StoreDatabase move it, so each early return
// leaves the saves where they were.
bool Confirmed(std::istream& in) {
  std::string answer;
  if (!std::getline(in, answer)) return false;
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return answer == "y" || answer == "yes";
}

struct ResetProgressCommand {
  fs::path dataDir;
  bool yes = false;

  int Run() const {
    // Has to happen before Path is asked for below; without the flag the folder is the one
    // DataFolder finds by itself.
    if (!dataDir.empty()) DataFolder::Set(dataDir);
    const fs::path file = DataFolder::Path() / StoreDatabase::kFileName;
    std::error_code ec;
    // The link itself is tested, not its target, so a save file that is a dangling link still
    // counts as present. The error code keeps a failing lookup from throwing.
    if (!fs::exists(fs::symlink_status(file, ec))) {
      std::cout << "reset-progress: no saves in '" << file.parent_path().string() << "'; nothing to reset\n";
      return kExitOk;
    }
    if (!yes) {
      std::cout << "Move the saves in '" << file.parent_path().string()
                << "' aside, so the game starts from the beginning? They are kept, renamed with the time. [y/N] "
                << std::flush;
      // Declining gives the failure exit code, so a script can tell it from a reset that took
      // place.
      if (!Confirmed(std::cin)) {
        std::cerr << "reset-progress: not confirmed; nothing changed\n";
        return kExitFailed;
      }
    }
    std::string error;
    // An empty result means the move failed, with the reason in error; otherwise it holds the new
    // path.
    const auto aside = StoreDatabase::MoveAside(file, "reset", error);
    if (!aside) {
      std::cerr << "reset-progress: cannot move '" << file.string() << "' aside: " << error << '\n';
      return kExitFailed;
    }
    std::cout << "reset-progress: moved the saves to '" << aside->string()
              << "'; the next run starts from the beginning\n";
    return kExitOk;
  }
};

}  // namespace

void RegisterResetProgressCommand(Cli& cli) {
  auto command = std::make_shared<ResetProgressCommand>();
  CLI::App& app = cli.AddCommand(
      "reset-progress",
      "Start the game over: move the saves (wildkin.db) aside as wildkin.db.reset-<UTC time>, after asking.",
      [command] { return command->Run(); });
  AddDataDirOption(app, command->dataDir, "$WILDKIN_DATA_DIR, else $XDG_DATA_HOME/wildkin or ~/.local/share/wildkin");
  app.add_flag("-y,--yes", command->yes, "Do not ask; move the saves aside at once");
}

}  // namespace wildkin::app
