// A committed write must survive the process dying at any instant, without
// a clean close: these tests kill a writer and reopen its file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include "platform/engine/log.h"
#include "platform/io/io_test_support.h"
#include "platform/store/stores.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A pipe the child reports on; both ends close with the object.
class Pipe {
 public:
  Pipe() { ok_ = ::pipe(fds_) == 0; }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return ok_; }
  void CloseRead() { CloseEnd(0); }
  void CloseWrite() { CloseEnd(1); }
  void Send(std::int32_t value) { (void)!::write(fds_[1], &value, sizeof value); }
  // False at end of stream.
  bool Receive(std::int32_t& value) {
    return ::read(fds_[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);
  }

 private:
  void CloseEnd(int end) {
    if (fds_[end] >= 0) ::close(fds_[end]);
    fds_[end] = -1;
  }
  int fds_[2]{-1, -1};
  bool ok_ = false;
};

enum class Death { Killed, ExitedWithoutClosing };

class StoreDurability : public ::testing::TestWithParam<Death> {
 protected:
  fs::path file() const { return temp / "wildkin.db"; }
  TempDir temp;
};

TEST_P(StoreDurability, CommittedValuesSurviveAndTheOpenBatchIsLost) {
  Pipe pipe;
  ASSERT_TRUE(pipe.ok());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pipe.CloseRead();
    StoreDatabase db(file());
    db.Progress().SetInt("level", 7);
    db.Progress().SetFloat("volume", 0.25f);
    db.Progress().SetString("name", "Pip");
    db.Currency().Increase("coins", 120);
    db.Currency().Increase("coins", -20);
    db.BeginBatch();
    db.Progress().SetInt("unsaved", 1);
    db.Currency().Increase("coins", 1000);
    if (GetParam() == Death::ExitedWithoutClosing) _exit(0);
    pipe.Send(1);
    for (;;) pause();
  }
  pipe.CloseWrite();
  if (GetParam() == Death::Killed) {
    std::int32_t ready = 0;
    ASSERT_TRUE(pipe.Receive(ready));
    kill(child, SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  // Nothing was checkpointed into the main file: the values live in the log,
  // which is what a reopen has to recover.
  ASSERT_TRUE(fs::exists(file().string() + "-wal"));
  EXPECT_GT(fs::file_size(file().string() + "-wal"), 0u);

  ScopedLogCapture log;
  StoreDatabase db(file());
  EXPECT_TRUE(db.IsPersistent());
  EXPECT_EQ(db.Progress().GetInt("level"), 7);
  EXPECT_EQ(db.Progress().GetFloat("volume"), 0.25f);
  EXPECT_EQ(db.Progress().GetString("name"), "Pip");
  EXPECT_EQ(db.Currency().Get("coins"), 100);
  EXPECT_FALSE(db.Progress().HasKey("unsaved"));
  EXPECT_TRUE(log.Lines().empty()) << "the file opened clean, with no damage found";
}

INSTANTIATE_TEST_SUITE_P(Deaths, StoreDurability,
                         ::testing::Values(Death::Killed, Death::ExitedWithoutClosing),
                         [](const auto& info) { return info.param == Death::Killed ? "Killed" : "Exited"; });

// The writer reports each value after it is committed and is killed while
// still writing; every reported value must be there, whenever the kill lands.
TEST(StoreDurabilityRandomKill, NoReportedWriteIsLost) {
  TempDir temp;
  const fs::path file = temp / "wildkin.db";
  Pipe pipe;
  ASSERT_TRUE(pipe.ok());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pipe.CloseRead();
    StoreDatabase db(file);
    for (std::int32_t i = 1;; ++i) {
      db.Progress().SetInt("counter", i);
      db.Currency().Increase("coins", 1);
      pipe.Send(i);
    }
  }
  pipe.CloseWrite();
  std::int32_t last = 0;
  std::int32_t value = 0;
  while (last < 150 && pipe.Receive(value)) last = value;
  kill(child, SIGKILL);
  while (pipe.Receive(value)) last = value;
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(last, 150);

  ScopedLogCapture log;
  StoreDatabase db(file);
  int counter = db.Progress().GetInt("counter");
  int coins = db.Currency().Get("coins");
  // Killed after committing a value but before reporting it: one more.
  EXPECT_GE(counter, last);
  EXPECT_LE(counter, last + 1);
  // Killed between the two writes of one round: coins one behind.
  EXPECT_GE(coins, counter - 1);
  EXPECT_LE(coins, counter);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace wildkin
