/*
 * Parses the command line, then either reports one usage error or runs one command. AddCommand
 * pairs each CLI11 subcommand with its runner; Run parses, looks for leftover words, and only then
 * calls the runner of the chosen subcommand or the default one. Commands and the default run must
 * therefore be registered before Run.
 */
#include "app/cli.h"

#include <iostream>

#include "app/build_info.h"
#include "app/nearest_word.h"

namespace wildkin::app {
namespace {

std::vector<std::string> CommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  // With a filter, get_subcommands lists the declared subcommands; without one, as in Chosen, it
  // lists those found on the line.
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(sub->get_name());
  }
  return names;
}

// Every spelling of every option, "--seed" and "-v" alike.
std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    // CLI11 stores names without dashes, so they are put back to match what the user types.
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

// The subcommand the line chose, or null for a bare `wildkin [options]`.
const CLI::App* Chosen(const CLI::App& app) {
  const auto parsed = app.get_subcommands();
  return parsed.empty() ? nullptr : parsed.front();
}

}  // namespace

int UsageError(const std::string& message) {
  std::cerr << "wildkin: " << message << "\nRun 'wildkin --help' for usage.\n";
  return kExitUsageError;
}

Cli::Cli() : app_("Wildkin, a 3D animal-life game, and the tools that run it without a window.", "wildkin") {
  app_.require_subcommand(0, 1);
  // Unknown words are collected rather than thrown, so the error can name
  // the nearest valid command or option.
  app_.allow_extras();
  // Removes CLI11's built-in help flag first; otherwise the next line would register -h and --help
  // twice and throw.
  app_.set_help_flag();
  app_.set_help_all_flag("-h,--help", "Print this help, with every subcommand and its options, and exit");
  app_.set_version_flag("--version", VersionLine(), "Print the version and exit");
  app_.footer("Without a subcommand, wildkin starts the game.");
}

CLI::App& Cli::AddCommand(const std::string& name, const std::string& description, std::function<int()> run) {
  CLI::App* command = app_.add_subcommand(name, description);
  command->allow_extras();
  commands_.push_back({command, std::move(run)});
  return *command;
}

std::string Cli::DescribeExtras(const CLI::App& where, const std::vector<std::string>& extras) const {
  // Needs at least one extra, which Run checks before calling; the first one is reported.
  const std::string& word = extras.front();
  const bool topLevel = &where == &app_;
  if (word.starts_with("-")) {
    // "--seed=5" is looked up as "--seed".
    const std::string name = word.substr(0, word.find('='));
    const std::string scope = topLevel ? "" : " for '" + where.get_name() + "'";
    std::vector<std::string> candidates = OptionNames(where);
    if (topLevel) candidates.push_back("--version");
    return "unknown option '" + name + "'" + scope + DidYouMean(name, candidates);
  }
  // Suggestions are made for commands only at the top level; a stray word after a subcommand is
  // just named.
  if (topLevel) return "unknown command '" + word + "'" + DidYouMean(word, CommandNames(app_));
  return "unexpected argument '" + word + "' for '" + where.get_name() + "'";
}

int Cli::Run(int argc, const char* const* argv) {
  try {
    app_.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --version
    // Success derives from ParseError, so it must be caught first; exit prints the requested text
    // and returns 0.
    return app_.exit(e);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }
  const CLI::App* chosen = Chosen(app_);
  // The top level is checked first, so in "wildkin foo play --bar" the error names foo. A null
  // chosen is skipped.
  for (const CLI::App* where : {static_cast<const CLI::App*>(&app_), chosen}) {
    if (where && !where->remaining().empty()) return UsageError(DescribeExtras(*where, where->remaining()));
  }
  if (!chosen) return defaultRun_ ? defaultRun_() : UsageError("a command is required");
  for (const Command& command : commands_) {
    if (command.app == chosen) return command.run();
  }
  return UsageError("no runner for '" + chosen->get_name() + "'");
}

}  // namespace wildkin::app
