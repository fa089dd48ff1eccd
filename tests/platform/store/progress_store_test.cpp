/*
 * Exercises a store of typed values under string keys, kept in the same database file as the
 * funds. Tests write through store(), often call Reopen to drop anything held in memory, and then
 * read back with a default that differs from the stored value, so a miss shows. Writes are saved
 * as they are made unless a batch is open; a batch is visible to its own connection at once and to
 * others after Save or closing. The last test shares one database between threads.
 */
#include "platform/store/progress_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"
#include "platform/store/currency_store.h"
#include "platform/store/store_database.h"

namespace wildkin {
namespace {

using test::TempDir;

// A store on a file in a fresh folder, closed and reopened on demand, so a
// test can check what survives on disk.
class ProgressStoreTest : public ::testing::Test {
 protected:
  ProgressStoreTest() : database_(std::make_unique<StoreDatabase>(file())) {}
  std::filesystem::path file() const { return temp_ / "wildkin.db"; }
  // Looked up afresh on every call, because Reopen replaces the database object behind it.
  ProgressStore& store() { return database_->Progress(); }
  StoreDatabase& database() { return *database_; }
  // Closes the old connection before opening the new one; assignment alone would have both open
  // for a moment.
  void Reopen() {
    database_.reset();
    database_ = std::make_unique<StoreDatabase>(file());
  }

 private:
  // Must stay ahead of the database: the folder has to exist before the file is opened and outlast
  // the connection.
  TempDir temp_;
  std::unique_ptr<StoreDatabase> database_;
};

enum class Stored { Nothing, Int, Float, String };

// One value is stored under "k" and read back as all three types; the last three fields hold what
// each read must return, which is the passed default where the type does not match.
struct TypedCase {
  const char* name;
  Stored stored;
  bool reopen;
  int asInt;
  float asFloat;
  std::string asString;
};

class ProgressTyped : public ProgressStoreTest, public ::testing::WithParamInterface<TypedCase> {};

// The defaults passed (-1, -1.5, "dflt") are what a miss must return.
TEST_P(ProgressTyped, ReadsTheValueOnlyAsTheTypeItWasSetWith) {
  const TypedCase& c = GetParam();
  switch (c.stored) {
    case Stored::Nothing: break;
    case Stored::Int: ASSERT_TRUE(store().SetInt("k", 7)); break;
    case Stored::Float: ASSERT_TRUE(store().SetFloat("k", 2.5f)); break;
    // Text that looks like a number must still miss as an int and not come back as 12.
    case Stored::String: ASSERT_TRUE(store().SetString("k", "12")); break;
  }
  // Shows that the type itself is kept in the file and not just remembered by the open store.
  if (c.reopen) Reopen();
  ScopedLogCapture log;
  EXPECT_EQ(store().GetInt("k", -1), c.asInt);
  EXPECT_EQ(store().GetFloat("k", -1.5f), c.asFloat);
  EXPECT_EQ(store().GetString("k", "dflt"), c.asString);
  EXPECT_EQ(store().HasKey("k"), c.stored != Stored::Nothing);
  EXPECT_TRUE(log.Lines().empty()) << "a type miss is not an error";
}

// The name field becomes the end of the test's name, so it must be unique and use letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressTyped,
    ::testing::Values(TypedCase{"Missing", Stored::Nothing, false, -1, -1.5f, "dflt"},
                      TypedCase{"Int", Stored::Int, false, 7, -1.5f, "dflt"},
                      TypedCase{"Float", Stored::Float, false, -1, 2.5f, "dflt"},
                      TypedCase{"NumericString", Stored::String, false, -1, -1.5f, "12"},
                      TypedCase{"IntReopened", Stored::Int, true, 7, -1.5f, "dflt"},
                      TypedCase{"FloatReopened", Stored::Float, true, -1, 2.5f, "dflt"},
                      TypedCase{"NumericStringReopened", Stored::String, true, -1, -1.5f, "12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressStoreTest, DefaultDefaultsAreZeroAndEmpty) {
  EXPECT_EQ(store().GetInt("absent"), 0);
  EXPECT_EQ(store().GetFloat("absent"), 0.0f);
  EXPECT_EQ(store().GetString("absent"), "");
  ASSERT_TRUE(store().SetString("s", "x"));
  EXPECT_EQ(store().GetInt("s"), 0);
}

// A key holds one value of one type. Setting it with another type replaces both, so a read with
// the earlier type falls back to its default.
TEST_F(ProgressStoreTest, SettingWithANewTypeReplacesTheKey) {
  ASSERT_TRUE(store().SetInt("k", 5));
  ASSERT_TRUE(store().SetString("k", "five"));
  EXPECT_EQ(store().GetInt("k", -1), -1);
  EXPECT_EQ(store().GetString("k"), "five");
  ASSERT_TRUE(store().SetFloat("k", 5.5f));
  EXPECT_EQ(store().GetString("k", "gone"), "gone");
  EXPECT_EQ(store().GetFloat("k"), 5.5f);
  ASSERT_TRUE(store().SetInt("k", 6));
  Reopen();
  EXPECT_EQ(store().GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(store().GetInt("k"), 6);
}

TEST_F(ProgressStoreTest, ValuesRoundTripExactlyThroughTheFile) {
  // The length is passed because a plain literal would end at the zero byte; the four bytes also
  // include one that is not valid UTF-8.
  const std::string binary("a\0b\xff", 4);
  const std::string big(1 << 20, 'q');
  ASSERT_TRUE(store().SetInt("min", std::numeric_limits<int>::min()));
  ASSERT_TRUE(store().SetInt("max", std::numeric_limits<int>::max()));
  // 0.1f has no exact binary form, so getting the identical float back shows that no digits were
  // lost on the way to disk.
  ASSERT_TRUE(store().SetFloat("tenth", 0.1f));
  ASSERT_TRUE(store().SetFloat("tiny", std::numeric_limits<float>::denorm_min()));
  ASSERT_TRUE(store().SetFloat("inf", std::numeric_limits<float>::infinity()));
  ASSERT_TRUE(store().SetString("empty", ""));
  ASSERT_TRUE(store().SetString("binary", binary));
  ASSERT_TRUE(store().SetString("big", big));
  Reopen();
  // The default of 1 could not be mistaken for the stored minimum.
  EXPECT_EQ(store().GetInt("min", 1), std::numeric_limits<int>::min());
  EXPECT_EQ(store().GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store().GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store().GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store().GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(store().HasKey("empty"));
  EXPECT_EQ(store().GetString("empty", "dflt"), "") << "an empty string is a value, not a miss";
  EXPECT_EQ(store().GetString("binary"), binary);
  EXPECT_EQ(store().GetString("big"), big);
}

TEST_F(ProgressStoreTest, KeysAreDataNotSql) {
  // Keys that would break if pasted into a statement, matched as patterns or cut at a zero byte.
  // The last two differ after "a": cut short they would be the same key, and the 7 would overwrite
  // the 6.
  const std::string keys[] = {"",
                              "x'); DROP TABLE progress; --",
                              "\"quoted\"",
                              "%_wild*",
                              "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87",
                              std::string("a\0b", 3),
                              "a"};
  int n = 0;
  for (const std::string& key : keys) ASSERT_TRUE(store().SetInt(key, ++n)) << key;
  Reopen();
  n = 0;
  for (const std::string& key : keys) EXPECT_EQ(store().GetInt(key, -1), ++n) << key;
  // "%" would match any key if lookups used patterns, and "A" would match "a" if they ignored
  // case.
  EXPECT_FALSE(store().HasKey("%"));
  EXPECT_FALSE(store().HasKey("A"));
}

TEST_F(ProgressStoreTest, DeleteKeyAndDeleteAll) {
  ASSERT_TRUE(store().SetInt("a", 1));
  ASSERT_TRUE(store().SetString("b", "2"));
  ASSERT_TRUE(store().SetFloat("c", 3.0f));
  EXPECT_TRUE(store().DeleteKey("a"));
  EXPECT_TRUE(store().DeleteKey("never-set")) << "deleting a missing key is not a failure";
  EXPECT_FALSE(store().HasKey("a"));
  EXPECT_EQ(store().GetInt("a", -1), -1);
  EXPECT_TRUE(store().HasKey("b"));
  // Repeats the checks from disk, so a deletion that only touched memory would be caught.
  Reopen();
  EXPECT_FALSE(store().HasKey("a"));
  EXPECT_TRUE(store().HasKey("c"));
  EXPECT_TRUE(store().DeleteAll());
  Reopen();
  EXPECT_FALSE(store().HasKey("b"));
  EXPECT_FALSE(store().HasKey("c"));
}

TEST_F(ProgressStoreTest, NaNIsRefusedAndTheOldValueKept) {
  ASSERT_TRUE(store().SetFloat("speed", 4.0f));
  ScopedLogCapture log;
  // The refused write returns false and logs one line naming the key, and the 4.0 already there is
  // left alone.
  EXPECT_FALSE(store().SetFloat("speed", std::nanf("")));
  EXPECT_EQ(log.Count("speed"), 1u);
  EXPECT_EQ(store().GetFloat("speed"), 4.0f);
}

TEST_F(ProgressStoreTest, BatchIsVisibleAtOnceAndDurableAtSave) {
  ASSERT_TRUE(store().SetInt("before", 1));
  ASSERT_TRUE(store().BeginBatch());
  EXPECT_TRUE(database().InBatch());
  // Batches do not nest: after two begins, the single Save below ends the batch.
  EXPECT_TRUE(store().BeginBatch()) << "a second begin keeps the one batch";
  ASSERT_TRUE(store().SetInt("inside", 2));
  // The funds join the batch as well, because it belongs to the database and not to the progress
  // store.
  ASSERT_TRUE(database().Currency().Set("coins", 3));
  EXPECT_EQ(store().GetInt("inside"), 2);

  // Another connection (as after a crash) sees only what is committed.
  {
    StoreDatabase other(file());
    EXPECT_EQ(other.Progress().GetInt("before"), 1);
    EXPECT_FALSE(other.Progress().HasKey("inside"));
    // The coins read 0 here because the uncommitted fund does not yet exist for this connection.
    EXPECT_EQ(other.Currency().Get("coins"), 0);
  }
  ASSERT_TRUE(store().Save());
  EXPECT_FALSE(database().InBatch());
  {
    StoreDatabase other(file());
    EXPECT_EQ(other.Progress().GetInt("inside"), 2);
    EXPECT_EQ(other.Currency().Get("coins"), 3);
  }
  EXPECT_TRUE(store().Save()) << "saving with no batch open does nothing and succeeds";
}

TEST_F(ProgressStoreTest, ClosingCommitsAnOpenBatch) {
  ASSERT_TRUE(store().BeginBatch());
  ASSERT_TRUE(store().SetString("slot", "meadow"));
  // No Save is called, so closing the database is what has to commit the value.
  Reopen();
  EXPECT_EQ(store().GetString("slot"), "meadow");
}

// Worker threads (SDK callbacks, the analytics thread) may touch the stores
// while the game does; no write may be lost or garble another.
TEST_F(ProgressStoreTest, ThreadsShareOneDatabase) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 40;
  ScopedLogCapture log;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value, since the loop changes its own t while the threads
    // run.
    threads.emplace_back([this, t] {
      for (int i = 1; i <= kRounds; ++i) {
        // Each thread writes a key of its own, so its last value of 40 must remain, while all of
        // them add to the same fund, which must reach 4 x 40 = 160.
        store().SetInt("thread" + std::to_string(t), i);
        database().Currency().Increase("coins", 1);
        store().GetString("absent");
      }
    });
  }
  // All threads are joined before anything is checked, so the reads below see finished work.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(store().GetInt("thread" + std::to_string(t)), kRounds);
  EXPECT_EQ(database().Currency().Get("coins"), kThreads * kRounds);
  // The results of the calls inside the threads are not looked at, so the empty log is what shows
  // that none of them reported a failure.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace wildkin
