#pragma once
// One registration function per subcommand, each in its own file
// (app/<name>_command.cpp); main.cpp calls them in the order --help lists
// them. A new command is one more file and one more line here and in main.

#include "app/cli.h"

namespace wildkin::app {

void RegisterPlayCommand(Cli& cli);
void RegisterHeadlessCommand(Cli& cli);
void RegisterScenarioCommand(Cli& cli);
void RegisterDemoCommand(Cli& cli);
void RegisterResetProgressCommand(Cli& cli);
void RegisterVersionCommand(Cli& cli);

// What a bare `wildkin` does (app/default_start.cpp).
int RunDefaultStart();

}  // namespace wildkin::app
