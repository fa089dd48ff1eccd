/*
 * Exercises whole-file reading and atomic replacement on real files, inside a temporary folder
 * that each test gets afresh. The tests prepare and inspect the disk with Spill, Slurp and
 * Listing, so FileIO is compared with plain stream code. Failure tests look at the return value
 * and, where it matters, at the captured log lines and what is left in the folder.
 */
#include "platform/io/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;
using test::Listing;
using test::Slurp;
using test::Spill;
using test::TempDir;

class FileIOTest : public ::testing::Test {
 protected:
  TempDir temp;
};

TEST_F(FileIOTest, ReadReturnsEveryByte) {
  // The length 5 is given because the literal holds a zero byte; without it the string would end
  // after 'a'.
  std::string bytes("a\0b\n\xff", 5);
  bytes += std::string(200000, 'z');  // more than one read call
  Spill(temp / "f", bytes);
  EXPECT_EQ(FileIO::Read(temp / "f"), bytes);
  Spill(temp / "empty", "");
  EXPECT_EQ(FileIO::Read(temp / "empty"), std::string());
}

TEST_F(FileIOTest, MissingFileIsQuietOtherFailuresAreLogged) {
  ScopedLogCapture log;
  EXPECT_EQ(FileIO::Read(temp / "absent"), std::nullopt);
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(FileIO::Read(temp.path()), std::nullopt);
  EXPECT_EQ(log.Count(temp.path().string()), 1u);

  Spill(temp / "big", std::string(100, 'x'));
  // The second argument is an inclusive size limit: 100 bytes fail against 99 and pass against
  // 100.
  EXPECT_EQ(FileIO::Read(temp / "big", 99), std::nullopt);
  EXPECT_EQ(log.Count((temp / "big").string()), 1u);
  EXPECT_EQ(FileIO::Read(temp / "big", 100), std::string(100, 'x'));
}

TEST_F(FileIOTest, WriteCreatesAndReplacesLeavingNoTemporaryFile) {
  fs::path file = temp / "save.json";
  ASSERT_TRUE(FileIO::WriteAtomic(file, "first"));
  EXPECT_EQ(Slurp(file), "first");
  ASSERT_TRUE(FileIO::WriteAtomic(file, std::string("second\0", 7)));
  EXPECT_EQ(Slurp(file), std::string("second\0", 7));
  ASSERT_TRUE(FileIO::WriteAtomic(file, ""));
  EXPECT_EQ(Slurp(file), "");
  EXPECT_EQ(Listing(temp.path()), std::vector<std::string>{"save.json"});
}

TEST_F(FileIOTest, ReplacingKeepsThePermissions) {
  fs::path file = temp / "private";
  Spill(file, "old");
  // Owner-only access differs from what a new file usually gets, so a replacement made with
  // default permissions would show here.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(FileIO::WriteAtomic(file, "new"));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileIOTest, TargetThatIsAFolderIsLeftAloneAndLogged) {
  fs::create_directory(temp / "target");
  Spill(temp / "target" / "inside", "kept");
  ScopedLogCapture log;
  EXPECT_FALSE(FileIO::WriteAtomic(temp / "target", "data"));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count((temp / "target").string()), 1u);
  EXPECT_TRUE(fs::is_directory(temp / "target"));
  EXPECT_EQ(Slurp(temp / "target" / "inside"), "kept");
  EXPECT_EQ(Listing(temp.path()), std::vector<std::string>{"target"}) << "temporary file removed";
}

TEST_F(FileIOTest, FolderThatCannotBeWrittenFailsWithOneLine) {
  // A plain file stands where the parent folder should be, so the write fails for root as well.
  Spill(temp / "plain", "x");
  ScopedLogCapture log;
  EXPECT_FALSE(FileIO::WriteAtomic(temp / "plain" / "save.json", "data"));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Slurp(temp / "plain"), "x");
}

TEST_F(FileIOTest, ReadOnlyFolderKeepsTheOldFile) {
  fs::create_directory(temp / "ro");
  Spill(temp / "ro" / "save.json", "old");
  fs::permissions(temp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  // Root passes this check despite the mode bits, and then the failing write cannot be provoked.
  bool writable = access((temp / "ro").c_str(), W_OK) == 0;
  if (!writable) {
    ScopedLogCapture log;
    EXPECT_FALSE(FileIO::WriteAtomic(temp / "ro" / "save.json", "new"));
    EXPECT_EQ(log.Count((temp / "ro" / "save.json").string()), 1u);
    EXPECT_EQ(Slurp(temp / "ro" / "save.json"), "old");
  }
  // Write permission comes back before the skip, since TempDir could not otherwise remove the file
  // inside.
  fs::permissions(temp / "ro", fs::perms::owner_all);
  if (writable) GTEST_SKIP() << "permissions do not bind this user (root); see WriteFailingPartWay";
}

// A write that fails after the temporary file exists (here the file-size
// limit, which binds root too) must leave the old file and no debris.
TEST_F(FileIOTest, WriteFailingPartWayKeepsTheOldFile) {
  fs::path file = temp / "save.json";
  Spill(file, "old contents");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // With SIGXFSZ ignored, the oversized write returns an error instead of killing the child; at
    // most 16 of the 4096 bytes fit.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    Log::RemoveAllSinks();
    bool wrote = FileIO::WriteAtomic(file, std::string(4096, 'n'));
    // Leaves at once without running the fixture's destructor, which would delete the folder the
    // parent still checks. The exit code carries the result: 0 means the write reported failure.
    _exit(wrote ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
  EXPECT_EQ(Slurp(file), "old contents");
  EXPECT_EQ(Listing(temp.path()), std::vector<std::string>{"save.json"});
}

}  // namespace
}  // namespace wildkin
