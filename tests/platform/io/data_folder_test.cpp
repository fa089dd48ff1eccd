/*
 * Checks where the game keeps its data and how file names become paths inside that folder. A
 * folder given through Set wins over WILDKIN_DATA_DIR, which wins over XDG_DATA_HOME, and a folder
 * under HOME is the last choice. The choice is static state that outlives a test, so the fixture
 * resets it before and after each one. The folders used lie inside a temporary one.
 */
#include "platform/io/data_folder.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TempDir;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::Reset(); }
  void TearDown() override { DataFolder::Reset(); }
  TempDir temp;
};

struct ChoiceCase {
  const char* name;
  bool setFlag;
  bool setDataDir;
  bool setXdg;  // XDG_DATA_HOME, absolute
  // Read only when setXdg is true; null then stands for an absolute folder inside the temp folder.
  const char* xdgValue;
  const char* expected;  // relative to the temp folder
};

class DataFolderChoice : public DataFolderTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DataFolderChoice, PicksTheFirstConfiguredPlace) {
  const ChoiceCase& c = GetParam();
  // All three variables are pinned in every case, even those the case does not use, so the
  // settings of the machine running the test cannot decide the result.
  ScopedEnv home("HOME", (temp / "home").string());
  ScopedEnv dataDir("WILDKIN_DATA_DIR",
                    c.setDataDir ? std::optional<std::string>((temp / "env").string()) : std::nullopt);
  std::optional<std::string> xdg;
  if (c.setXdg) xdg = c.xdgValue ? std::string(c.xdgValue) : (temp / "xdg").string();
  ScopedEnv xdgHome("XDG_DATA_HOME", xdg);
  if (c.setFlag) DataFolder::Set(temp / "flag");

  fs::path folder = DataFolder::Path();
  EXPECT_EQ(folder, temp / c.expected);
  EXPECT_TRUE(fs::is_directory(folder)) << "created on first use";
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataFolderChoice,
    ::testing::Values(ChoiceCase{"Home", false, false, false, nullptr, "home/.local/share/wildkin"},
                      ChoiceCase{"Xdg", false, false, true, nullptr, "xdg/wildkin"},
                      ChoiceCase{"RelativeXdgIgnored", false, false, true, "relative/xdg", "home/.local/share/wildkin"},
                      ChoiceCase{"EnvOverXdg", false, true, true, nullptr, "env"},
                      ChoiceCase{"FlagOverEnv", true, true, true, nullptr, "flag"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolderTest, SetAfterFirstUseMovesTheFolderAndResetForgetsIt) {
  ScopedEnv dataDir("WILDKIN_DATA_DIR", (temp / "env").string());
  // This first use settles on the folder from the environment. Set must still replace it
  // afterwards, and Reset must lead back to the environment.
  EXPECT_EQ(DataFolder::Path(), temp / "env");
  DataFolder::Set(temp / "flag");
  EXPECT_EQ(DataFolder::Path(), temp / "flag");
  DataFolder::Reset();
  EXPECT_EQ(DataFolder::Path(), temp / "env");
}

TEST_F(DataFolderTest, RelativeOverrideIsMadeAbsoluteOnce) {
  fs::path before = fs::current_path();
  // The working directory is the temp folder only while Set runs and is changed back before Path
  // is called. Finding "saves" under temp shows that the name was resolved by Set and not at first
  // use.
  fs::current_path(temp.path());
  DataFolder::Set("saves");
  fs::current_path(before);
  EXPECT_EQ(DataFolder::Path(), temp / "saves");
}

TEST_F(DataFolderTest, UncreatableFolderIsLoggedAndStillReturned) {
  // A plain file stands where the parent folder would have to be, so creating "sub" beneath it
  // fails whatever rights the test runs with.
  test::Spill(temp / "file", "x");
  DataFolder::Set(temp / "file" / "sub");
  ScopedLogCapture log;
  EXPECT_EQ(DataFolder::Path(), temp / "file" / "sub");
  EXPECT_EQ(log.Count((temp / "file" / "sub").string()), 1u);
  DataFolder::Path();
  EXPECT_EQ(log.Lines().size(), 1u) << "logged once, not on every use";
}

TEST_F(DataFolderTest, ResolveKeepsNamesInsideTheFolder) {
  DataFolder::Set(temp / "data");
  fs::path root = DataFolder::Path();
  EXPECT_EQ(DataFolder::Resolve("save.json"), root / "save.json");
  EXPECT_EQ(DataFolder::Resolve("slots/1.json"), root / "slots" / "1.json");
  // The leading "./" and the doubled slash add no path step of their own and drop out.
  EXPECT_EQ(DataFolder::Resolve("./slots//2.json"), root / "slots" / "2.json");
  EXPECT_EQ(DataFolder::Resolve("..name"), root / "..name") << "dots inside a name are not a parent step";
}

TEST_F(DataFolderTest, ResolveRejectsNamesThatLeaveTheFolder) {
  DataFolder::Set(temp / "data");
  using namespace std::string_view_literals;
  // "a/../b" would stay inside the folder and is refused all the same, as a parent step is not
  // accepted even when it is harmless. The sv suffix keeps the full length, so "a\0b" arrives with
  // its zero byte instead of ending after "a".
  for (std::string_view name : {"../x"sv, "/etc/passwd"sv, "a/../../x"sv, "a/../b"sv, "slots/.."sv, ""sv, "."sv,
                                "./"sv, "a\0b"sv, "//server/share"sv}) {
    // A new capture for each name, so the single message counted below belongs to that name.
    ScopedLogCapture log;
    EXPECT_EQ(DataFolder::Resolve(name), std::nullopt) << "name: " << name;
    EXPECT_EQ(log.Count("io: rejected data file name"), 1u) << "name: " << name;
  }
}

}  // namespace
}  // namespace wildkin
