#pragma once
// The engine demo: a meadow built in code — a rabbit hopping along, carrots
// that are trigger volumes, a hawk made from a template that leaves after a
// delay, and a saved count of carrots eaten over every run — stepped at fixed
// 1/60 s frames while it prints what happens.

#include <cstdint>
#include <string>

namespace wildkin {

struct DemoOptions {
  float seconds = 6.0f;
  uint64_t seed = 1;
  std::string dataDir;  // empty: the default data folder
};

// Returns the process exit code.
int RunEngineDemo(const DemoOptions& options);

}  // namespace wildkin
