#pragma once
// The wildkin command line: one CLI::App with a subcommand per file in app/
// (each file has a Register*Command function, listed in commands.h), the
// options several commands share, and the mapping of parse errors to one
// readable line and exit code 2.

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <vector>

namespace wildkin::app {

// Exit codes every command keeps to.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // the run could not do its job
inline constexpr int kExitUsageError = 2;  // the command line was wrong

class Cli {
 public:
  Cli();

  // Adds a subcommand; `run` is called after the whole command line parsed
  // and passed its checks, and returns the exit code.
  CLI::App& AddCommand(const std::string& name, const std::string& description, std::function<int()> run);
  // What a bare `wildkin` does.
  void SetDefaultRun(std::function<int()> run) { defaultRun_ = std::move(run); }

  // Parses, reports a usage error on stderr (exit 2) or runs the command.
  int Run(int argc, const char* const* argv);

  CLI::App& app() { return app_; }

 private:
  struct Command {
    CLI::App* app;
    std::function<int()> run;
  };

  // One line naming the bad word, with the nearest valid one when close.
  std::string DescribeExtras(const CLI::App& where, const std::vector<std::string>& extras) const;

  CLI::App app_;
  std::vector<Command> commands_;
  std::function<int()> defaultRun_;
};

// Prints "wildkin: MESSAGE" and a pointer to the help on stderr; returns 2.
int UsageError(const std::string& message);

}  // namespace wildkin::app
