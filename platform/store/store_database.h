#pragma once
// The SQLite file that holds the progress and currency stores. Every write is
// its own committed transaction (write-ahead log, synchronous=FULL), so a
// killed process or a power cut loses no committed value; a batch groups
// writes into one transaction committed by Save().
//
// Writes never wait for another process holding the file's write lock: a
// write that finds it locked is kept in memory (reads see it at once) and
// saved, in order and in one transaction, by a retry thread, the next write
// or the next Save(). Only closing waits (up to the busy timeout) for what
// is still kept.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/store/store_write.h"

struct sqlite3;

namespace wildkin {

class ProgressStore;
class CurrencyStore;

class StoreDatabase {
 public:
  static constexpr const char* kFileName = "wildkin.db";
  static constexpr int kSchemaVersion = 1;

  // Opens or creates the file. Never fails: a file that is not a database or
  // is damaged is logged, moved aside ("<file>.damaged-<UTC time>", with its
  // -wal and -shm) and replaced by a new store; a place that cannot hold the
  // file (unwritable folder, read-only file, a newer game's store) is logged
  // and the game plays on an in-memory store that saves nothing.
  explicit StoreDatabase(const std::filesystem::path& file);
  // An in-memory store; nothing is saved.
  StoreDatabase();
  // Commits an open batch.
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  ProgressStore& Progress() { return *progress_; }
  CurrencyStore& Currency() { return *currency_; }

  // Starts a transaction that holds every following write of both stores
  // until Save(). A batch already open stays open (no nesting). A process
  // killed inside a batch loses the batch, never a value saved before it.
  bool BeginBatch();
  // Commits the open batch. Without one it does nothing and succeeds: every
  // write outside a batch is committed already.
  bool Save();
  bool InBatch() const;
  // Writes kept in memory because the file was locked; 0 when everything
  // written is in the file.
  std::size_t KeptWrites() const;

  // For the stores built on this database; call with Mutex() held. Applies
  // the write, or keeps it when the file is locked or writes are already
  // kept (order must hold). `returned`: the balance an IncreaseFund left.
  WriteOutcome WriteLocked(const StoreWrite& write, std::int64_t* returned = nullptr);
  // The kept writes, oldest first (Mutex() held).
  const std::vector<StoreWrite>& KeptLocked() const { return kept_; }

  // False when playing on the in-memory fallback.
  bool IsPersistent() const { return persistent_; }
  // The file in use (empty for an in-memory store).
  const std::filesystem::path& File() const { return file_; }

  // For the stores built on this database.
  sqlite3* Handle() const { return db_; }
  std::mutex& Mutex() const { return mutex_; }
  // Renames a closed store file with its -wal and -shm to
  // "<file>.<label>-<UTC time>" (a number added if taken), so it can still
  // be opened; the new name, or nothing with `error` set.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view label,
                                                        std::string& error);

  // One log line: "store: cannot <action> in '<file>': <SQLite's message>".
  void LogFailure(std::string_view action) const;

 private:
  enum class Outcome { Opened, Damaged, Busy, Unusable };
  struct Attempt {
    Outcome outcome;
    std::string reason;
  };

  Attempt TryOpen(const std::filesystem::path& file);
  Attempt OpenWaiting(const std::filesystem::path& file);
  Attempt Fail(int rc, std::string reason);
  void OpenInMemory();
  bool BuildStores();
  void CloseHandle();
  bool Execute(const char* sql);
  int ApplyLocked(const StoreWrite& write, std::int64_t* returned);
  void KeepLocked(const StoreWrite& write);
  // Saves the kept writes in one transaction if the lock is free now.
  bool FlushLocked(bool mayWait = false);
  void RetryLoop();
  static int OnBusy(void* self, int attempts);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  bool persistent_ = false;
  mutable std::mutex mutex_;
  std::unique_ptr<ProgressStore> progress_;
  std::unique_ptr<CurrencyStore> currency_;

  // How long SQLite may wait for a lock: the busy timeout while opening,
  // reading and closing, nothing while writing during play.
  int busyBudgetMs_ = 0;
  std::vector<StoreWrite> kept_;
  bool deferredBatch_ = false;  // a batch opened while the file was locked
  bool keptFailureLogged_ = false;
  bool keptWarned_ = false;
  std::chrono::steady_clock::time_point keptSince_;
  std::condition_variable retryWake_;
  bool stopRetry_ = false;
  std::thread retry_;
};

}  // namespace wildkin
