// The wildkin command: starts the game, runs scenes without a window,
// scenario scripts and the engine demo. Every subcommand returns the exit
// code of what it ran; a wrong command line exits 2.

#include "app/cli.h"
#include "app/commands.h"
#include "platform/sdk/crash_reports.h"

int main(int argc, char** argv) {
  wildkin::app::Cli cli;
  wildkin::app::RegisterPlayCommand(cli);
  wildkin::app::RegisterHeadlessCommand(cli);
  wildkin::app::RegisterScenarioCommand(cli);
  wildkin::app::RegisterDemoCommand(cli);
  wildkin::app::RegisterResetProgressCommand(cli);
  wildkin::app::RegisterVersionCommand(cli);
  cli.SetDefaultRun(wildkin::app::RunDefaultStart);
  // An error that escapes a frame ends the run here, with a crash report.
  return wildkin::CrashReports::RunGuarded([&] { return cli.Run(argc, argv); });
}
