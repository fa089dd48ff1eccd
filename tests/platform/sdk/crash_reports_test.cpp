#include "platform/sdk/crash_reports.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/io/data_folder.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

class CrashReportsTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    DataFolder::Set(dir_);
  }
  void TearDown() override {
    DataFolder::Reset();
    fs::remove_all(dir_);
  }
  static std::vector<nlohmann::json> Reports() {
    std::vector<nlohmann::json> reports;
    if (!fs::is_directory(CrashReports::Folder())) return reports;
    for (const auto& entry : fs::directory_iterator(CrashReports::Folder()))
      reports.push_back(nlohmann::json::parse(std::ifstream(entry.path())));
    return reports;
  }

 private:
  fs::path dir_ = fs::temp_directory_path() / "wildkin_crash_reports_test";
};

TEST_F(CrashReportsTest, AnErrorLeavingTheFrameLoopIsRecordedOnceAsFatal) {
  int exitCode = CrashReports::RunGuarded([] {
    CrashReports::RecordEscaping([] { throw std::out_of_range("slot 42"); });
    return 0;
  });
  EXPECT_EQ(exitCode, CrashReports::kCrashExitCode);
  std::vector<nlohmann::json> reports = Reports();
  ASSERT_EQ(reports.size(), 1u) << "the outer guard does not record it again";
  EXPECT_EQ(reports[0]["fatal"], true);
  EXPECT_EQ(reports[0]["type"], "std::out_of_range");
  EXPECT_EQ(reports[0]["message"], "slot 42");
}

TEST_F(CrashReportsTest, EachRunOfTheGuardRecordsItsOwnErrors) {
  EXPECT_EQ(CrashReports::RunGuarded([] { return 3; }), 3);
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(CrashReports::RunGuarded([]() -> int { throw 7; }), CrashReports::kCrashExitCode);
  EXPECT_EQ(CrashReports::RunGuarded([]() -> int { throw std::runtime_error("again"); }), CrashReports::kCrashExitCode);
  std::vector<nlohmann::json> reports = Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0]["type"] == "unknown" || reports[1]["type"] == "unknown");
}

TEST_F(CrashReportsTest, AReportThatCannotBeWrittenIsLoggedNotThrown) {
  const fs::path blocked = fs::temp_directory_path() / "wildkin_crash_reports_blocked";
  std::ofstream(blocked) << "a file, not a folder";
  DataFolder::Set(blocked);
  EXPECT_TRUE(CrashReports::LogException(std::runtime_error("lost")).empty());
  fs::remove(blocked);
}

}  // namespace
}  // namespace wildkin
