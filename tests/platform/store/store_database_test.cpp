/*
 * Checks how a store treats the file it is given: healthy, shared, damaged, unusable or absent. In
 * the two parameterised suites a case's function prepares a path, the test records what is on
 * disk, then opens a StoreDatabase under a log capture and compares the log line, the store's
 * behaviour and the folder with that record. A damaged file is expected to be moved aside and
 * replaced by a store that saves, while an unusable path leaves the disk alone and the store works
 * in memory. Inner scopes matter, because destroying a StoreDatabase closes its file and the
 * folder listings checked afterwards depend on that.
 */
#include "platform/store/store_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"
#include "platform/store/currency_store.h"
#include "platform/store/progress_store.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;
using test::Listing;
using test::Slurp;
using test::Spill;
using test::TempDir;

// Runs SQL on a file directly, to craft files the store did not write.
void RawSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper only; the calling test carries on with whatever file
  // is there.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A healthy store of several pages, closed cleanly (no -wal left).
void WriteHealthyStore(const fs::path& file) {
  StoreDatabase db(file);
  // 300 values of 200 bytes are 60,000 bytes, far more than one 4096-byte page holds, so there are
  // pages beyond the first to damage.
  for (int i = 0; i < 300; ++i) db.Progress().SetString("key" + std::to_string(i), std::string(200, 'v'));
}

// Replaces bytes in place with the same number of bytes, so the file keeps its length and only its
// content is wrong. The range must lie inside the file.
void Overwrite(const fs::path& file, std::size_t offset, const std::string& bytes) {
  std::string contents = Slurp(file);
  ASSERT_LE(offset + bytes.size(), contents.size());
  contents.replace(offset, bytes.size(), bytes);
  Spill(file, contents);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason;  // part of the log line
};

class StoreDamage : public ::testing::TestWithParam<DamageCase> {
 protected:
  TempDir temp;
};

TEST_P(StoreDamage, DamagedFileIsMovedAsideIntactAndAFreshStoreStarts) {
  const DamageCase& c = GetParam();
  const fs::path file = temp / "wildkin.db";
  c.make(file);
  // Read before the store opens the file, since opening is what moves it.
  const std::string damaged = Slurp(file);
  const bool hadWal = fs::exists(file.string() + "-wal");
  const std::string damagedWal = hadWal ? Slurp(file.string() + "-wal") : "";

  ScopedLogCapture log;
  {
    StoreDatabase db(file);
    // Must stop the test on a mismatch, as the next line indexes the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0];
    EXPECT_NE(line.find("store: '" + file.string() + "' is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("started a new store"), std::string::npos) << line;

    EXPECT_TRUE(db.IsPersistent());
    // The default of -1 comes back only if the key is missing, which shows the store began empty.
    EXPECT_EQ(db.Progress().GetInt("level", -1), -1);
    ASSERT_TRUE(db.Progress().SetInt("level", 3));
    ASSERT_TRUE(db.Currency().Set("coins", 50));
  }

  // One file moved aside with its bytes as found, and its log with it; the
  // rest of the folder is the new store.
  std::vector<std::string> aside;
  for (const std::string& name : Listing(temp.path())) {
    if (name.find(".damaged-") != std::string::npos) {
      aside.push_back(name);
    } else {
      // Holds only because the scope above has closed the new store; while it is open, its own
      // -wal and -shm could be listed here too.
      EXPECT_EQ(name, "wildkin.db");
    }
  }
  ASSERT_FALSE(aside.empty());
  const std::string moved = aside[0];  // sorts before its -shm and -wal
  for (const std::string& name : aside) {
    EXPECT_TRUE(name == moved || name == moved + "-wal" || name == moved + "-shm") << name;
  }
  EXPECT_EQ(Slurp(temp / moved), damaged);
  if (hadWal) {
    ASSERT_TRUE(fs::exists(temp / (moved + "-wal")));
    EXPECT_EQ(Slurp(temp / (moved + "-wal")), damagedWal);
  }
  EXPECT_NE(log.Lines()[0].find("moved it to '" + (temp / moved).string() + "'"), std::string::npos)
      << "the line says where the file went";

  // The new store is an ordinary one from now on.
  StoreDatabase again(file);
  EXPECT_EQ(again.Progress().GetInt("level"), 3);
  EXPECT_EQ(again.Currency().Get("coins"), 50);
  // Still the one line from the first open, so reopening the replacement logged nothing.
  EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamage,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const fs::path& f) {
                     // The phrase is 39 bytes long, so the loop ends after 211 copies, at 8229
                     // bytes.
                     std::string junk;
                     while (junk.size() < 8192) junk += "these are not the bytes of a database. ";
                     Spill(f, junk);
                   },
                   "not a database"},
        DamageCase{"GarbageWithItsLog",
                   [](const fs::path& f) {
                     Spill(f, std::string(4096, '\x5a'));
                     // A log beside the file makes hadWal true, so the test also checks that the
                     // log moves along with unchanged bytes.
                     Spill(f.string() + "-wal", "leftover log bytes");
                   },
                   "not a database"},
        DamageCase{"ShortFile", [](const fs::path& f) { Spill(f, "SQLite"); }, "not a database"},
        DamageCase{"BrokenPage",
                   [](const fs::path& f) {
                     WriteHealthyStore(f);
                     // With 4096-byte pages, page 2 starts at offset 4096. The damage covers
                     // offsets 4112 to 5135, leaving page 1 and the file header whole, so the file
                     // still passes for a database and it takes the integrity check to find the
                     // fault.
                     Overwrite(f, 4096 + 16, std::string(1024, '\xa5'));
                   },
                   "integrity check failed: On tree page 2"},
        DamageCase{"ForeignDatabase",
                   [](const fs::path& f) { RawSql(f, "CREATE TABLE progress (x); INSERT INTO progress VALUES (1);"); },
                   "not a Wildkin store"}),
    [](const auto& info) { return std::string(info.param.name); });

class StoreOpenTest : public ::testing::Test {
 protected:
  TempDir temp;
};

TEST_F(StoreOpenTest, HealthyFileIsReopenedQuietlyAndNeverMoved) {
  const fs::path file = temp / "wildkin.db";
  WriteHealthyStore(file);
  ScopedLogCapture log;
  // Later rounds open a file that an earlier round has already reopened and closed.
  for (int round = 0; round < 3; ++round) {
    StoreDatabase db(file);
    EXPECT_TRUE(db.IsPersistent());
    EXPECT_EQ(db.File(), file);
    EXPECT_EQ(db.Progress().GetString("key299"), std::string(200, 'v'));
  }
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(Listing(temp.path()), std::vector<std::string>{"wildkin.db"});
}

// Two game instances starting at once on a new data folder both create the
// file; neither may take the other's new store for a foreign one.
TEST_F(StoreOpenTest, InstancesCreatingTheFileTogetherAgree) {
  constexpr int kRounds = 15;
  constexpr int kInstances = 3;
  for (int round = 0; round < kRounds; ++round) {
    // The round's folder does not exist yet, so the instances race to create it as well as the
    // file.
    const fs::path file = temp / std::to_string(round) / "wildkin.db";
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kInstances; ++i) {
      pid_t child = fork();
      // The child closes its own copy of the write end first. A read on a pipe reports end of file
      // only when no process holds the write end, so one copy left open would keep the children
      // blocked.
      if (child == 0) {
        ::close(gate[1]);
        char byte;
        (void)!::read(gate[0], &byte, 1);  // returns when the parent opens the gate
        ScopedLogCapture log;
        bool ok;
        {
          StoreDatabase db(file);
          // Increase runs only on a persistent store, so a fallback to memory counts as failure.
          ok = db.IsPersistent() && db.Currency().Increase("coins", 1) > 0;
        }
        // _exit runs no destructors, so the child leaves the fixture it inherited from the parent
        // alone. That is also why db sits in an inner scope: it has to be closed before this line.
        _exit(ok && log.Lines().empty() ? 0 : 1);
      }
      ASSERT_GT(child, 0);
      children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    // The parent's write end is now closed too, which releases the waiting children together.
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    EXPECT_EQ(Listing(file.parent_path()), std::vector<std::string>{"wildkin.db"}) << "round " << round;
    // Three instances add one coin each, so a balance below 3 means one of them wrote to a store
    // that was lost.
    EXPECT_EQ(StoreDatabase(file).Currency().Get("coins"), kInstances) << "round " << round;
  }
}

TEST_F(StoreOpenTest, MissingFolderIsCreated) {
  const fs::path file = temp / "a" / "b" / "wildkin.db";
  {
    StoreDatabase db(file);
    EXPECT_TRUE(db.IsPersistent());
    ASSERT_TRUE(db.Progress().SetInt("x", 1));
  }
  StoreDatabase db(file);
  EXPECT_EQ(db.Progress().GetInt("x"), 1);
}

struct UnusableCase {
  const char* name;
  // Returns the path to open, because the cases put the obstacle in different places.
  std::function<fs::path(const fs::path&)> make;  // temp folder -> store path
  const char* reason;
};

class StoreUnusable : public ::testing::TestWithParam<UnusableCase> {
 protected:
  TempDir temp;
};

TEST_P(StoreUnusable, GameRunsOnMemoryAndSaysNothingWillBeSaved) {
  const UnusableCase& c = GetParam();
  const fs::path file = c.make(temp.path());
  const std::vector<std::string> before = Listing(temp.path());
  // Only the NewerGame case has a regular file at this path. For the others bytes stays empty and
  // the comparison at the end is skipped.
  const std::string bytes = fs::is_regular_file(file) ? Slurp(file) : "";

  ScopedLogCapture log;
  {
    StoreDatabase db(file);
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0];
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("nothing will be saved"), std::string::npos) << line;
    EXPECT_FALSE(db.IsPersistent());

    ASSERT_TRUE(db.Progress().SetInt("level", 4));
    EXPECT_EQ(db.Progress().GetInt("level"), 4);
    EXPECT_EQ(db.Currency().Increase("coins", 5), 5);
    // Save reports success in memory too; IsPersistent is what tells the caller that nothing
    // reaches the disk.
    EXPECT_TRUE(db.Save());
  }
  EXPECT_EQ(Listing(temp.path()), before) << "nothing created, moved or removed";
  if (!bytes.empty()) {
    EXPECT_EQ(Slurp(file), bytes) << "the file is left as found";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, StoreUnusable,
    ::testing::Values(UnusableCase{"FolderIsAFile",
                                   [](const fs::path& t) {
                                     // A plain file stands where the parent folder should be, so
                                     // that folder cannot be made.
                                     Spill(t / "plain", "x");
                                     return t / "plain" / "wildkin.db";
                                   },
                                   "cannot create the folder"},
                      UnusableCase{"PathIsAFolder",
                                   [](const fs::path& t) {
                                     fs::create_directory(t / "wildkin.db");
                                     return t / "wildkin.db";
                                   },
                                   "unable to open"},
                      UnusableCase{"NewerGame",
                                   [](const fs::path& t) {
                                     // The higher user_version decides this case. Unlike the
                                     // foreign database above, which is moved aside, this file has
                                     // to stay in place byte for byte.
                                     RawSql(t / "wildkin.db", "PRAGMA user_version = 2; CREATE TABLE future (x);");
                                     return t / "wildkin.db";
                                   },
                                   "newer version"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreOpenTest, ReadOnlyFileIsNotWrittenTo) {
  const fs::path file = temp / "wildkin.db";
  {
    StoreDatabase db(file);
    ASSERT_TRUE(db.Progress().SetInt("level", 8));
  }
  fs::permissions(file, fs::perms::owner_read);
  // Root may write regardless of permission bits, so the read-only condition cannot be set up and
  // the test is skipped.
  if (access(file.c_str(), W_OK) == 0) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    GTEST_SKIP() << "permissions do not bind this user (root)";
  }
  ScopedLogCapture log;
  StoreDatabase db(file);
  EXPECT_FALSE(db.IsPersistent());
  EXPECT_EQ(log.Count("read-only"), 1u);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StoreOpenTest, InMemoryStoreWorksAndSavesNothing) {
  ScopedLogCapture log;
  StoreDatabase db;
  // Same state as after a failed open, but reached without a log line.
  EXPECT_FALSE(db.IsPersistent());
  EXPECT_TRUE(db.File().empty());
  ASSERT_TRUE(db.Progress().SetString("k", "v"));
  EXPECT_EQ(db.Progress().GetString("k"), "v");
  EXPECT_TRUE(log.Lines().empty()) << "asked for, so not an error";
}

}  // namespace
}  // namespace wildkin
