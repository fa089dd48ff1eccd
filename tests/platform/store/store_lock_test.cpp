// Another process holding the store's write lock: writes must not wait for
// it, must stay readable, and must reach the file once it is free; related
// writes stay together throughout.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"
#include "platform/store/stores.h"
#include "platform/store/store_transaction.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::TempDir;

// A child process that takes the write lock (BEGIN IMMEDIATE), says so on a
// pipe, and keeps it until the parent writes to the other pipe.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& file) {
    if (pipe(ready_) != 0 || pipe(release_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      sqlite3* db = nullptr;
      bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      char byte = ok ? 'y' : 'n';
      (void)!::write(ready_[1], &byte, 1);
      (void)!::read(release_[0], &byte, 1);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(ok ? 0 : 1);
    }
    char byte = 0;
    locked_ = ::read(ready_[0], &byte, 1) == 1 && byte == 'y';
  }
  ~LockHolder() { Release(); }
  bool locked() const { return locked_; }
  void Release() {
    if (pid_ <= 0) return;
    char byte = 'r';
    (void)!::write(release_[1], &byte, 1);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) ::close(fd);
  }

 private:
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool locked_ = false;
};

// Reads the file through a connection of its own, as a later session would.
struct FileView {
  explicit FileView(const fs::path& file) { sqlite3_open(file.c_str(), &db); }
  ~FileView() { sqlite3_close(db); }
  std::int64_t Number(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::int64_t v = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      v = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return v;
  }
  std::int64_t Carrots() { return Number("SELECT value FROM progress WHERE key = 'carrots'"); }
  std::int64_t Coins() { return Number("SELECT amount FROM currency WHERE name = 'coins'"); }
  sqlite3* db = nullptr;
};

class StoreLockTest : public ::testing::Test {
 protected:
  void SetUp() override { Stores::Open(file); }
  void TearDown() override { Stores::Close(); }

  // One meal: its count and its coins, together, as the game saves them.
  static std::chrono::milliseconds Meal(int n) {
    const auto start = Clock::now();
    {
      StoreTransaction meal;
      Stores::Progress().SetInt("carrots", n);
      Stores::Currency().Increase("coins", 10);
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  }

  TempDir temp;
  fs::path file = temp / "wildkin.db";
};

TEST_F(StoreLockTest, WritesWhileAnotherProcessHoldsTheLockNeitherWaitNorGetLost) {
  ScopedLogCapture log;
  Meal(1);
  LockHolder other(file);
  ASSERT_TRUE(other.locked());
  std::chrono::milliseconds slowest{0};
  for (int n = 2; n <= 30; ++n) {
    slowest = std::max(slowest, Meal(n));
    // The game reads what it wrote, kept or not.
    ASSERT_EQ(Stores::Progress().GetInt("carrots"), n);
    ASSERT_EQ(Stores::Currency().Get("coins"), 10 * n);
  }
  // Before the fix each save waited out the 5 s busy timeout and then failed.
  EXPECT_LT(slowest.count(), 100) << "a save waited for the other process";
  EXPECT_GT(Stores::Database().KeptWrites(), 0u);
  EXPECT_EQ(FileView(file).Carrots(), 1) << "nothing reached the file while it was locked";

  other.Release();
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (Stores::Database().KeptWrites() > 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Stores::Database().KeptWrites(), 0u) << "the retry thread saves once the lock is free";
  FileView view(file);
  EXPECT_EQ(view.Carrots(), 30);
  EXPECT_EQ(view.Coins(), 300);
  EXPECT_FALSE(log.Contains("cannot")) << "no write failed";
}

// Eats every frame, as a fast player would, and times its own frames' saves.
struct Forager : Component {
  int meals = 0;
  Clock::duration slowest{};
  void Update() override {
    const auto start = Clock::now();
    StoreTransaction meal;
    Stores::Progress().SetInt("carrots", ++meals);
    Stores::Currency().Increase("coins", 10);
    meal.Commit();
    slowest = std::max(slowest, Clock::now() - start);
  }
};

TEST_F(StoreLockTest, DuringPlayNoFrameWaitsForTheLockAndNoMealIsLost) {
  Meal(0);
  Engine engine;
  auto* forager = GameObject::Create("Rabbit")->AddComponent<Forager>();
  engine.RunFrames(10);  // unlocked
  {
    LockHolder other(file);
    ASSERT_TRUE(other.locked());
    forager->slowest = {};
    engine.RunFrames(120);  // two seconds of play, locked throughout
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(forager->slowest).count(), 50)
        << "a frame waited for the other process";
    EXPECT_GT(Stores::Database().KeptWrites(), 0u);
  }
  engine.RunFrames(10);  // the next frame's save takes the kept ones along
  EXPECT_EQ(Stores::Database().KeptWrites(), 0u);
  FileView view(file);
  EXPECT_EQ(view.Carrots(), 140);
  EXPECT_EQ(view.Coins(), 10 + 140 * 10);
}

TEST_F(StoreLockTest, ClosingSavesWhatIsKeptOnceTheLockIsFree) {
  Meal(1);
  auto other = std::make_unique<LockHolder>(file);
  ASSERT_TRUE(other->locked());
  Meal(2);
  Stores::Progress().SetString("name", "Fern");
  Stores::Progress().DeleteKey("gone");
  ASSERT_GT(Stores::Database().KeptWrites(), 0u);
  // The other process lets go while we are closing; closing may wait.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other->Release();
  });
  Stores::Close();
  release.join();
  Stores::Open(file);
  EXPECT_EQ(Stores::Progress().GetInt("carrots"), 2);
  EXPECT_EQ(Stores::Currency().Get("coins"), 20);
  EXPECT_EQ(Stores::Progress().GetString("name"), "Fern");
}

TEST_F(StoreLockTest, KeptWritesReadBackAsTheyWereWritten) {
  Stores::Progress().SetInt("lives", 3);
  Stores::Currency().Set("coins", 2147483600);
  LockHolder other(file);
  ASSERT_TRUE(other.locked());
  ProgressStore& p = Stores::Progress();
  ASSERT_TRUE(p.SetFloat("lives", 2.5f));  // a new type replaces the key
  EXPECT_EQ(p.GetInt("lives", -1), -1);
  EXPECT_FLOAT_EQ(p.GetFloat("lives"), 2.5f);
  ASSERT_TRUE(p.DeleteKey("lives"));
  EXPECT_FALSE(p.HasKey("lives"));
  ASSERT_TRUE(p.SetString("slot", "b"));
  ASSERT_TRUE(p.DeleteAll());
  EXPECT_FALSE(p.HasKey("slot"));
  EXPECT_EQ(Stores::Currency().Increase("coins", 100), 2147483647) << "kept increases saturate as stored ones do";
  EXPECT_EQ(Stores::Currency().Increase("coins", -47), 2147483600);
  other.Release();
  Stores::Close();
  Stores::Open(file);
  EXPECT_FALSE(Stores::Progress().HasKey("lives"));
  EXPECT_FALSE(Stores::Progress().HasKey("slot"));
  EXPECT_EQ(Stores::Currency().Get("coins"), 2147483600);
}

TEST_F(StoreLockTest, ATransactionIsInvisibleToOthersUntilItEnds) {
  {
    StoreTransaction meal;
    Stores::Progress().SetInt("carrots", 5);
    Stores::Currency().Increase("coins", 10);
    {
      StoreTransaction inner;  // joins the outer one
      Stores::Progress().SetInt("exp", 40);
    }
    FileView view(file);
    EXPECT_EQ(view.Carrots(), -1) << "not saved before the outer transaction ends";
    EXPECT_EQ(Stores::Progress().GetInt("exp"), 40);
  }
  FileView view(file);
  EXPECT_EQ(view.Carrots(), 5);
  EXPECT_EQ(view.Coins(), 10);
}

TEST_F(StoreLockTest, AnEmptyStoreFileIsReportedNotSilentlyReused) {
  Stores::Close();
  const fs::path empty = temp / "empty.db";
  { std::ofstream touch(empty); }
  fs::last_write_time(empty, fs::file_time_type::clock::now() - std::chrono::hours(1));
  ScopedLogCapture log;
  Stores::Open(empty);
  EXPECT_TRUE(log.Contains("is empty (0 bytes), so no progress was found in it")) << testing::PrintToString(log.Lines());
  EXPECT_TRUE(Stores::Database().IsPersistent());
}

}  // namespace
}  // namespace wildkin
