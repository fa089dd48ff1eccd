/*
 * Checks that player settings survive a save and load, that bad values or files still give usable
 * settings, and that window sizes given as text are parsed strictly. The settings tests share a
 * fixture that gives them a scratch folder and work through real files, since Save and Load take
 * paths. The window size test needs no files and runs from a table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/settings.h"
#include "platform/engine/log.h"

namespace wildkin {
namespace {

// The process id in the folder's name keeps test processes running side by side apart. SetUp
// clears leftovers but does not create the folder, so a test that writes directly must make it
// first.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("wildkin-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SettingsTest, SavedSettingsComeBackAndTheFolderIsMade) {
  Settings s;
  s.shadows = false;
  s.fpsCap = 30;
  s.musicVolume = 0.25f;
  s.invertLook = true;
  const auto file = dir_ / "wildkin" / "settings.json";
  ASSERT_TRUE(s.Save(file));
  const Settings back = Settings::Load(file);
  EXPECT_FALSE(back.shadows);
  EXPECT_EQ(back.fpsCap, 30);
  EXPECT_FLOAT_EQ(back.musicVolume, 0.25f);
  EXPECT_TRUE(back.invertLook);
  // No temporary file may remain beside the saved one.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(SettingsTest, HandEditedValuesAreClampedAndBadFilesGiveDefaults) {
  std::filesystem::create_directories(dir_);
  const auto file = dir_ / "settings.json";
  // The unnamed stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file) << R"({"fpsCap": 500, "masterVolume": -3, "deadZone": "lots", "resolutionScale": 0.1})";
  const Settings s = Settings::Load(file);
  EXPECT_EQ(s.fpsCap, 60);
  EXPECT_FLOAT_EQ(s.masterVolume, 0.0f);
  EXPECT_FLOAT_EQ(s.deadZone, Settings{}.deadZone);
  EXPECT_FLOAT_EQ(s.resolutionScale, 0.5f);

  ScopedLogCapture log;
  std::ofstream(file, std::ios::trunc) << "{ not json";
  const Settings d = Settings::Load(file);
  EXPECT_EQ(d.fpsCap, Settings{}.fpsCap);
  EXPECT_TRUE(log.Contains("settings file"));
  EXPECT_EQ(Settings::Load(dir_ / "missing.json").shadows, Settings{}.shadows);
}

}  // namespace
}  // namespace wildkin

#include "frontend/play_runner.h"

namespace wildkin {
namespace {

// Either case of "x" separates the numbers, and trailing text fails. "100x100" is well formed but
// still refused for its size.
TEST(PlayOptionsTest, WindowSizesAreReadStrictly) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {{"1280x720", true, 1280, 720}, {"1600X900", true, 1600, 900}, {"1280*720", false, 0, 0},
               {"1280x", false, 0, 0},        {"100x100", false, 0, 0},     {"1280x720x3", false, 0, 0},
               {"", false, 0, 0},             {"-1280x720", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(PlayRunner::ParseSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

}  // namespace
}  // namespace wildkin
