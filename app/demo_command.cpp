// `wildkin demo`: the engine demo (the demo itself lives in demo/).

#include <memory>

#include "app/commands.h"
#include "app/common_options.h"
#include "demo/engine_demo.h"

namespace wildkin::app {

// Registers the subcommand that runs the engine demo. The callback holds shared pointers to the
// parsed values, so they outlive this function.
void RegisterDemoCommand(Cli& cli) {
  auto demo = std::make_shared<DemoOptions>();
  auto dataDir = std::make_shared<std::filesystem::path>();
  CLI::App& app = cli.AddCommand(
      "demo", "Run the engine demo: a meadow built in code, stepped at fixed 1/60 s frames, printing what happens.",
      [demo, dataDir] {
        // Copied when the command runs, because --data-dir is bound to the separate path and not
        // to the demo's options.
        demo->dataDir = dataDir->string();
        return RunEngineDemo(*demo);
      });
  AddSecondsOption(app, demo->seconds);
  AddSeedOption(app, demo->seed);
  AddDataDirOption(app, *dataDir, "the configured data folder");
}

}  // namespace wildkin::app
