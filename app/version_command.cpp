// `wildkin version`: the same line as `wildkin --version`, for those who
// type it as a word.

#include <iostream>

#include "app/build_info.h"
#include "app/commands.h"

namespace wildkin::app {

std::string VersionLine() {
  const std::string commit = Commit();
  return std::string("wildkin ") + Version() + (commit.empty() ? "" : " (commit " + commit + ")");
}

void RegisterVersionCommand(Cli& cli) {
  cli.AddCommand("version", "Print the version (as --version does) and exit", [] {
    std::cout << VersionLine() << '\n';
    return kExitOk;
  });
}

}  // namespace wildkin::app
