/*
 * Checks that errors escaping guarded code become report files and an exit code. Each test points
 * the data folder at its own temporary directory, runs a throwing function through CrashReports
 * and reads the written JSON back.
 */
#include "platform/sdk/crash_reports.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/io/data_folder.h"
#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

class CrashReportsTest : public testing::Test {
 protected:
  // Each test has a folder of its own: CTest runs these tests side by side.
  void SetUp() override { DataFolder::Set(dir_.path()); }
  void TearDown() override { DataFolder::Reset(); }
  static std::vector<nlohmann::json> Reports() {
    std::vector<nlohmann::json> reports;
    // The iterator would throw on a missing folder, so no folder counts as no reports.
    if (!fs::is_directory(CrashReports::Folder())) return reports;
    for (const auto& entry : fs::directory_iterator(CrashReports::Folder()))
      reports.push_back(nlohmann::json::parse(std::ifstream(entry.path())));
    return reports;
  }

 private:
  test::TempDir dir_;
};

TEST_F(CrashReportsTest, AnErrorLeavingTheFrameLoopIsRecordedOnceAsFatal) {
  int exitCode = CrashReports::RunGuarded([] {
    // The inner call records the error and lets it go on to the outer guard, which turns it into
    // the exit code.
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
  // A directory is listed in no fixed order, so the report of the thrown int, which has no
  // exception type, may be either one.
  EXPECT_TRUE(reports[0]["type"] == "unknown" || reports[1]["type"] == "unknown");
}

TEST_F(CrashReportsTest, AReportThatCannotBeWrittenIsLoggedNotThrown) {
  test::TempDir scratch;
  const fs::path blocked = scratch / "blocked";
  // The temporary stream closes at the end of this line, leaving a plain file where the data
  // folder should be.
  std::ofstream(blocked) << "a file, not a folder";
  DataFolder::Set(blocked);
  EXPECT_TRUE(CrashReports::LogException(std::runtime_error("lost")).empty());
}

}  // namespace
}  // namespace wildkin
