// A scenario script, parsed and run to the end by the runner the command
// line uses, on a fixture scene of its own.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/automation/scenario_runner.h"
#include "platform/content/content_root.h"

using namespace wildkin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  std::ofstream(fuzz::Scratch() / "Arena.json") << R"({"objects": [
    {"name": "Hero", "tag": "Player"},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Label", "components": [{"type": "Text"}]}]}]})";
  ContentRoot::Set(fuzz::Scratch());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A script may name its own data folder, relative to itself; the fuzzer
  // must not scatter stores over the disk.
  if (text.find("dataDir") != std::string_view::npos) return 0;
  const auto file = fuzz::Scratch() / "script.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
  std::ostringstream out;
  ScenarioRunner(out).RunFile(file);
  return 0;
}
