#pragma once
// A test that writes scenario scripts into a temporary folder of its own and
// runs them, keeping what the runner printed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/automation/scenario_runner.h"
#include "platform/content/content_root.h"

namespace wildkin {

class ScenarioScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           (std::string("wildkin_scenario_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root);
  }
  void TearDown() override {
    ContentRoot::Reset();
    std::filesystem::remove_all(root);
  }

  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  }
  // A script whose steps are `steps` (a JSON list body).
  std::filesystem::path Script(const std::string& name, const std::string& steps, const std::string& top = "") {
    Write(name, R"({"name": "test", )" + top + R"("steps": [)" + steps + "]}");
    return root / name;
  }
  ScenarioResult Run(const std::filesystem::path& file) { return ScenarioRunner(out).RunFile(file); }

  std::filesystem::path root;
  std::ostringstream out;
};

}  // namespace wildkin
