/*
 * Runs the shared stores against real files. An accessor opens the default file on first use, Open
 * and OpenInMemory choose another database, and Close ends the session, so that opening the same
 * file again shows what was really saved. That state belongs to the whole process and not to a
 * test, so the fixture closes the stores on both sides of each test and points the data folder at
 * its own temporary directory.
 */
#include "platform/store/stores.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/io/data_folder.h"
#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class StoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stores::Close();
    DataFolder::Set(temp / "data");
  }
  void TearDown() override {
    // Closed while the directory is still there: temp is a member, so it is destroyed only after
    // TearDown.
    Stores::Close();
    DataFolder::Reset();
  }
  TempDir temp;
};

TEST_F(StoresTest, FirstUseOpensTheFileInTheDataFolder) {
  EXPECT_FALSE(Stores::IsOpen());
  ASSERT_TRUE(Stores::Progress().SetInt("level", 2));
  EXPECT_TRUE(Stores::IsOpen());
  EXPECT_EQ(Stores::Database().File(), temp / "data" / "wildkin.db");
  EXPECT_EQ(Stores::Currency().Increase("coins", 10), 10);
  Stores::Close();
  EXPECT_FALSE(Stores::IsOpen());
  EXPECT_TRUE(fs::exists(temp / "data" / "wildkin.db"));

  Stores::OpenDefault();
  EXPECT_EQ(Stores::Progress().GetInt("level"), 2);
  EXPECT_EQ(Stores::Currency().Get("coins"), 10);
}

TEST_F(StoresTest, OpenSwitchesFiles) {
  Stores::Open(temp / "one.db");
  ASSERT_TRUE(Stores::Progress().SetString("slot", "one"));
  Stores::Open(temp / "two.db");
  EXPECT_FALSE(Stores::Progress().HasKey("slot"));
  Stores::Open(temp / "one.db");
  EXPECT_EQ(Stores::Progress().GetString("slot"), "one");
  EXPECT_FALSE(fs::exists(temp / "data" / "wildkin.db")) << "the default file was never opened";
}

TEST_F(StoresTest, CloseSavesAnOpenBatch) {
  Stores::Open(temp / "one.db");
  ASSERT_TRUE(Stores::Progress().BeginBatch());
  // The batch was begun through Progress but the write goes through Currency, and nothing ends the
  // batch by hand, so 77 survives only if Close commits.
  ASSERT_TRUE(Stores::Currency().Set("coins", 77));
  Stores::Close();
  Stores::Open(temp / "one.db");
  EXPECT_EQ(Stores::Currency().Get("coins"), 77);
}

TEST_F(StoresTest, InMemoryStoreLeavesNoFile) {
  Stores::OpenInMemory();
  ASSERT_TRUE(Stores::Progress().SetInt("x", 1));
  EXPECT_FALSE(Stores::Database().IsPersistent());
  Stores::Close();
  EXPECT_FALSE(fs::exists(temp / "data" / "wildkin.db"));
}

}  // namespace
}  // namespace wildkin
