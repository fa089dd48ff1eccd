/*
 * Checks integer balances kept by name in a database file: reading, adding, replacing, the limits
 * of int, and two processes writing at once. Tests go through funds(), which asks the open
 * StoreDatabase for its currency store, and call Reopen to see what reached the disk. A fund comes
 * into being on its first Set or Increase, even with 0, and reads 0 before that.
 */
#include "platform/store/currency_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <memory>

#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"
#include "platform/store/progress_store.h"
#include "platform/store/store_database.h"

namespace wildkin {
namespace {

using test::TempDir;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class CurrencyStoreTest : public ::testing::Test {
 protected:
  CurrencyStoreTest() : database_(std::make_unique<StoreDatabase>(file())) {}
  std::filesystem::path file() const { return temp_ / "wildkin.db"; }
  // Asks the current database on every call; a reference kept across Reopen would belong to the
  // one that was closed.
  CurrencyStore& funds() { return database_->Currency(); }
  // A child process must not inherit an open connection to the file it uses.
  void Close() { database_.reset(); }
  // The reset comes first so that the old connection is closed before the new one opens. Assigning
  // alone would construct the new database while the old one still held the file.
  void Reopen() {
    database_.reset();
    database_ = std::make_unique<StoreDatabase>(file());
  }
  StoreDatabase& database() { return *database_; }

 private:
  // Declared before the database, so the folder exists when the file is opened and goes away after
  // the connection is closed.
  TempDir temp_;
  std::unique_ptr<StoreDatabase> database_;
};

TEST_F(CurrencyStoreTest, AbsentFundReadsZeroAndStartsFromZero) {
  EXPECT_EQ(funds().Get("coins"), 0);
  EXPECT_EQ(funds().Increase("coins", -5), -5) << "the store does not refuse a debt; the game checks prices";
  EXPECT_EQ(funds().Increase("gems", 30), 30);
  Reopen();
  EXPECT_EQ(funds().Get("coins"), -5);
  EXPECT_EQ(funds().Get("gems"), 30);
}

// A fresh save is told from a spent one: a fund at 0 after a purchase is
// still there, so a starting balance is never granted twice.
TEST_F(CurrencyStoreTest, HasTellsANeverTouchedFundFromOneAtZero) {
  EXPECT_FALSE(funds().Has("coins"));
  EXPECT_EQ(funds().Get("coins"), 0);
  ASSERT_TRUE(funds().Set("coins", 0));
  EXPECT_TRUE(funds().Has("coins"));
  EXPECT_EQ(funds().Increase("gems", 0), 0);
  EXPECT_TRUE(funds().Has("gems")) << "an increase creates the fund too";
  EXPECT_FALSE(funds().Has("shells"));
  Reopen();
  EXPECT_TRUE(funds().Has("coins"));
  EXPECT_TRUE(funds().Has("gems"));
  EXPECT_FALSE(funds().Has("shells"));
}

struct Step {
  int delta;
  int balance;
};

TEST_F(CurrencyStoreTest, IncreaseReturnsTheNewBalance) {
  ASSERT_TRUE(funds().Set("coins", 100));
  // Each row starts from the balance the row before left: 100 + 25 = 125, then 0, then -1, still
  // -1 after adding 0, and -1 + 1000001 = 1000000.
  const Step steps[] = {{25, 125}, {-125, 0}, {-1, -1}, {0, -1}, {1000001, 1000000}};
  for (const Step& s : steps) {
    EXPECT_EQ(funds().Increase("coins", s.delta), s.balance) << "delta " << s.delta;
    EXPECT_EQ(funds().Get("coins"), s.balance);
  }
  Reopen();
  EXPECT_EQ(funds().Get("coins"), 1000000);
  EXPECT_EQ(funds().Get("gems"), 0) << "funds are separate";
}

TEST_F(CurrencyStoreTest, SetReplacesTheBalance) {
  EXPECT_EQ(funds().Increase("coins", 40), 40);
  ASSERT_TRUE(funds().Set("coins", 7));
  EXPECT_EQ(funds().Get("coins"), 7);
  ASSERT_TRUE(funds().Set("coins", -3));
  EXPECT_EQ(funds().Increase("coins", 3), 0);
}

struct LimitCase {
  int start;
  int delta;
  int balance;
  bool warned;
};

TEST_F(CurrencyStoreTest, BalancesSaturateAtTheIntRange) {
  // Landing exactly on a limit already warns, as kMax - 5 plus 5 shows. kMax plus kMin is -1 and
  // passes without a warning, since the sum fits.
  const LimitCase cases[] = {
      {kMax - 1, 5, kMax, true},       {kMax, kMax, kMax, true},     {kMin + 1, -5, kMin, true},
      {kMin, kMin, kMin, true},        {kMax, kMin, -1, false},      {kMax - 5, 5, kMax, true},
      {kMin, kMax, -1, false},
  };
  for (const LimitCase& c : cases) {
    ASSERT_TRUE(funds().Set("coins", c.start));
    // A new capture for each case, so the count below belongs to that case alone.
    ScopedLogCapture log;
    EXPECT_EQ(funds().Increase("coins", c.delta), c.balance) << c.start << " + " << c.delta;
    EXPECT_EQ(funds().Get("coins"), c.balance);
    EXPECT_EQ(log.Count("at its limit"), c.warned ? 1u : 0u) << c.start << " + " << c.delta;
  }
}

TEST_F(CurrencyStoreTest, FundsOutliveDeletingProgress) {
  ASSERT_TRUE(funds().Set("coins", 9));
  ASSERT_TRUE(database().Progress().SetInt("level", 2));
  // Both stores share one file, so clearing progress must not reach the funds.
  ASSERT_TRUE(database().Progress().DeleteAll());
  EXPECT_EQ(funds().Get("coins"), 9);
}

// Two processes change the same fund at once, each through its own
// connection. A read-then-write increase would lose updates here.
TEST_F(CurrencyStoreTest, ConcurrentIncreasesFromTwoProcessesAllCount) {
  ASSERT_TRUE(funds().Set("coins", 0));
  Close();
  auto spawn = [&](int delta, int times) {
    pid_t child = fork();
    if (child == 0) {
      bool clean;
      {
        // The inner block matters: _exit runs no destructors, so the child's database and log
        // capture have to end before it is called.
        ScopedLogCapture log;
        StoreDatabase mine(file());
        for (int i = 0; i < times; ++i) mine.Currency().Increase("coins", delta);
        clean = log.Lines().empty();
      }
      // _exit also skips exit handlers and the flushing of output buffers copied from the parent,
      // so the child cannot repeat the test program's output.
      _exit(clean ? 0 : 1);
    }
    return child;
  };
  pid_t up = spawn(+3, 150);
  pid_t down = spawn(-1, 100);
  // fork returns -1 on failure, which must not be passed on to waitpid.
  ASSERT_GT(up, 0);
  ASSERT_GT(down, 0);
  for (pid_t child : {up, down}) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a child logged a store failure";
  }
  Reopen();
  // 450 added and 100 taken leave 350 in whatever order the two processes interleave; a lost
  // update would give another number.
  EXPECT_EQ(funds().Get("coins"), 3 * 150 - 100);
}

}  // namespace
}  // namespace wildkin
