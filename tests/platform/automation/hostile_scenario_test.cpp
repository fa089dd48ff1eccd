// Scenario scripts written to break the runner: each is refused before it
// runs, with one clean line naming the script, the step and what is wrong,
// and the malformed exit code; none crashes or runs for hours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/automation/scenario_runner.h"
#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

struct HostileScript {
  const char* what;
  std::string text;
  std::string expected;  // part of the printed line
};

TEST(HostileScenarioTest, EachHostileScriptIsMalformedWithOneCleanLine) {
  test::TempDir temp;
  const std::vector<HostileScript> cases = {
      {"a wait beyond double", R"({"steps":[{"do":"wait","seconds":1e400}]})",
       "number overflow parsing '1e400' (at steps[0].seconds)"},
      {"a wait of 1e300 seconds", R"({"steps":[{"do":"wait","seconds":1e300}]})",
       "step 1: \"seconds\" is at most 3600 (one hour)"},
      {"a wait of too many frames", R"({"steps":[{"do":"wait","frames":2000000000}]})",
       "step 1: \"frames\" is at most 216000 (one hour)"},
      {"a float key beyond float", R"({"steps":[{"do":"setKey","key":"k","value":1e39}]})",
       "step 1: \"value\" of type float is a number within the float range"},
      {"an int key beyond int", R"({"steps":[{"do":"setKey","key":"k","value":4294967296}]})",
       "step 1: \"value\" of type int is a whole number"},
      {"a NUL byte mid-file", std::string(R"({"steps":[]})") + '\0' + "{}", "at byte 12: a NUL byte"},
      {"deep nesting", R"({"steps":)" + std::string(100000, '['), "nested deeper than 64 levels"},
      // The step kind is quoted as JSON: the newline shows as \n.
      {"a forged line in a step kind", "{\"name\":\"x\",\"steps\":[{\"do\":\"explode\\nPASS all\"}]}",
       R"(unknown action "explode\nPASS all")"},
      // A raw control byte in a string is not JSON at all.
      {"a raw escape byte", "{\"steps\":[{\"do\":\"wait\x1b[2J\"}]}", "bad JSON"},
  };
  for (const HostileScript& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = temp / "hostile.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    std::ostringstream out;
    const ScenarioResult r = ScenarioRunner(out).RunFile(file);
    EXPECT_EQ(r.outcome, ScenarioResult::Outcome::Malformed);
    EXPECT_EQ(r.ExitCode(), ScenarioRunner::kMalformed);
    const std::string printed = out.str();
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed.substr(0, 300);
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "exactly one line";
    EXPECT_LE(printed.size(), 1001u);
  }
}

}  // namespace
}  // namespace wildkin
