#pragma once
// The game test base with a throw-away data folder (analytics, crash reports,
// cached pictures land there), and readers of the local report files.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/data_folder.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/crash_reports.h"
#include "tests/support/game_test.h"

namespace wildkin::test {

class DataFolderTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              (std::string("wildkin_data_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    DataFolder::Set(dataDir);
  }
  void TearDown() override {
    Analytics::WaitForDependencyChecks();
    DataFolder::Reset();
    std::filesystem::remove_all(dataDir);
    GameTest::TearDown();
  }

  // Every event in analytics.jsonl, in order.
  static std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> events;
    std::ifstream in(Analytics::EventFile());
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  // Every crash report, oldest first.
  static std::vector<nlohmann::json> CrashReportFiles() {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(CrashReports::Folder()))
      for (const auto& entry : std::filesystem::directory_iterator(CrashReports::Folder())) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<nlohmann::json> reports;
    for (const auto& file : files) reports.push_back(nlohmann::json::parse(std::ifstream(file)));
    return reports;
  }

  std::filesystem::path dataDir;
};

}  // namespace wildkin::test
