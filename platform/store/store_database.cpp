#include "platform/store/store_database.h"

#include <sqlite3.h>

#include <cassert>
#include <chrono>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/engine/log.h"
#include "platform/io/log_text.h"
#include "platform/io/clock.h"
#include "platform/io/file_io.h"
#include "platform/store/currency_store.h"
#include "platform/store/progress_store.h"
#include "platform/store/sql_statement.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 5000;
constexpr int kRetryIntervalMs = 50;
constexpr int kLongLockMs = 2000;

// The value column has no declared type, so SQLite keeps each value exactly
// as bound (a string "12" stays a string).
constexpr const char* kTables = R"sql(
CREATE TABLE IF NOT EXISTS progress (
  key TEXT PRIMARY KEY NOT NULL,
  type INTEGER NOT NULL,
  value
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS currency (
  name TEXT PRIMARY KEY NOT NULL,
  amount INTEGER NOT NULL
) WITHOUT ROWID;
)sql";

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The first row of a one-row query (pragmas, counts).
struct Row {
  int rc = SQLITE_OK;
  std::string text;
  std::int64_t number = 0;
  std::string error;
};

Row QueryOne(sqlite3* db, const char* sql) {
  SqlStatement statement(db, sql);
  if (!statement.valid()) return {statement.prepareResult(), {}, 0, statement.prepareError()};
  SqlQuery query(statement);
  int rc = query.Step();
  if (rc == SQLITE_ROW) return {rc, query.ColumnText(0), query.ColumnInt64(0), {}};
  if (rc == SQLITE_DONE) return {rc, {}, 0, {}};
  return {rc, {}, 0, sqlite3_errmsg(db)};
}

// quick_check reports "*** in database main ***" and then one problem per
// line; the first problem is enough for the log.
std::string FirstProblem(const std::string& report) {
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    std::string_view line(report.data() + start, end - start);
    if (!line.empty() && !line.starts_with("***")) return LogSafe(line);
    start = end + 1;
  }
  return LogSafe(report);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

// Renames the file, and its -wal and -shm so they stay a set SQLite can open
// together, to "<file>.<label>-<UTC time>".
std::optional<fs::path> MoveAside(const fs::path& file, std::string_view label, std::string& error) {
  CalendarTime t = Clock::Utc(Clock::Now());
  std::string stamp =
      fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
  fs::path aside;
  for (int n = 1;; ++n) {
    aside = WithSuffix(file, "." + std::string(label) + "-" + stamp + (n > 1 ? "-" + std::to_string(n) : ""));
    if (!Exists(aside) && !Exists(WithSuffix(aside, "-wal"))) break;
    if (n == 1000) {
      error = "no free name beside it";
      return std::nullopt;
    }
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) {
      error = "moving " + companion.filename().string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  FileIO::SyncDirectory(FolderOf(file));
  return aside;
}

std::uintmax_t SizeOf(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// SQLite treats a 0-byte file as a new database. That is right for a file
// just created, but a store that shrank to nothing lost its progress, and
// the player (or a bug report) must be able to tell.
void WarnIfEmpty(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || SizeOf(file) != 0 || SizeOf(WithSuffix(file, "-wal")) != 0) return;
  // Another instance creating the store right now leaves it empty for a
  // moment; only an empty file that has been so for a while lost anything.
  const auto written = fs::last_write_time(file, ec);
  if (ec || fs::file_time_type::clock::now() - written < std::chrono::seconds(10)) return;
  Log::Warningf("store: '{}' is empty (0 bytes), so no progress was found in it; starting a new store there",
                LogSafe(file.string(), 200));
}

}  // namespace

StoreDatabase::StoreDatabase() { OpenInMemory(); }

StoreDatabase::StoreDatabase(const std::filesystem::path& file) {
  if (file.empty() || file == ":memory:") {
    OpenInMemory();
    return;
  }
  WarnIfEmpty(file);
  Attempt first = OpenWaiting(file);
  if (first.outcome == Outcome::Opened) return;
  if (first.outcome == Outcome::Unusable) {
    Log::Errorf("store: cannot open '{}' ({}); playing on an in-memory store, nothing will be saved",
                file.string(), first.reason);
    OpenInMemory();
    return;
  }
  std::string error;
  std::optional<fs::path> aside = MoveAside(file, "damaged", error);
  if (!aside) {
    Log::Errorf(
        "store: '{}' is damaged ({}) and cannot be moved aside ({}); playing on an in-memory store, nothing "
        "will be saved",
        file.string(), first.reason, error);
    OpenInMemory();
    return;
  }
  Attempt fresh = OpenWaiting(file);
  if (fresh.outcome != Outcome::Opened) {
    Log::Errorf(
        "store: '{}' is damaged ({}); moved it to '{}', but a new store cannot be made there ({}); playing on "
        "an in-memory store, nothing will be saved",
        file.string(), first.reason, aside->string(), fresh.reason);
    OpenInMemory();
    return;
  }
  Log::Errorf("store: '{}' is damaged ({}); moved it to '{}' and started a new store", file.string(),
              first.reason, aside->string());
}

StoreDatabase::~StoreDatabase() {
  if (retry_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopRetry_ = true;
    }
    retryWake_.notify_all();
    retry_.join();
  }
  std::lock_guard lock(mutex_);
  if (db_ && !sqlite3_get_autocommit(db_) && !Execute("COMMIT")) LogFailure("save the open batch");
  deferredBatch_ = false;
  if (!kept_.empty()) {
    // Closing may wait: nothing else is left to do with these writes.
    if (!FlushLocked(true))
      Log::Errorf("store: {} write{} could not be saved in '{}': it stayed locked by another process", kept_.size(),
                  kept_.size() == 1 ? "" : "s", LogSafe(file_.string(), 200));
  }
  progress_.reset();
  currency_.reset();
  CloseHandle();
}

StoreDatabase::Attempt StoreDatabase::Fail(int rc, std::string reason) {
  CloseHandle();
  Outcome outcome = IsDamage(rc) ? Outcome::Damaged : IsBusy(rc) ? Outcome::Busy : Outcome::Unusable;
  return {outcome, std::move(reason)};
}

StoreDatabase::Attempt StoreDatabase::OpenWaiting(const std::filesystem::path& file) {
  // Another instance opening or creating the same file holds locks for a
  // moment; SQLite's busy handler does not cover every step here (a journal
  // mode change refuses at once rather than risk a deadlock), so the whole
  // open is retried for as long as the busy timeout.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    Attempt attempt = TryOpen(file);
    if (attempt.outcome != Outcome::Busy) return attempt;
    if (std::chrono::steady_clock::now() >= deadline) return {Outcome::Unusable, attempt.reason};
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

StoreDatabase::Attempt StoreDatabase::TryOpen(const std::filesystem::path& file) {
  std::error_code ec;
  if (fs::path folder = file.parent_path(); !folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return {Outcome::Unusable, "cannot create the folder: " + ec.message()};
  }
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return Fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  // SQLite quietly opens a file it may not write read-only; a store that
  // cannot save must say so now, not at the first lost write.
  if (sqlite3_db_readonly(db_, "main") == 1) return Fail(SQLITE_READONLY, "the file is read-only");
  busyBudgetMs_ = kBusyTimeoutMs;
  sqlite3_busy_handler(db_, &StoreDatabase::OnBusy, this);
  // Closing the last connection would copy the -wal into the main file and
  // delete it; until the file is known to be sound, a close must leave both
  // exactly as found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Runs before anything writes to the file, so a damaged one is left as found.
  Row check = QueryOne(db_, "PRAGMA quick_check");
  if (check.rc != SQLITE_ROW) return Fail(check.rc, check.error);
  if (check.text != "ok") return Fail(SQLITE_CORRUPT, "integrity check failed: " + FirstProblem(check.text));

  // Version and tables are read in one snapshot: a second game instance
  // creating the same new file in between must not make ours look foreign.
  if (!Execute("BEGIN")) return Fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));
  Row version = QueryOne(db_, "PRAGMA user_version");
  Row tables = QueryOne(db_, "SELECT count(*) FROM sqlite_master");
  Execute("COMMIT");
  if (version.rc != SQLITE_ROW) return Fail(version.rc, version.error);
  if (tables.rc != SQLITE_ROW) return Fail(tables.rc, tables.error);
  if (version.number > kSchemaVersion) {
    return Fail(SQLITE_OK, fmt::format("made by a newer version of the game (schema {})", version.number));
  }
  const bool fresh = version.number == 0;
  if (fresh && tables.number > 0) return Fail(SQLITE_NOTADB, "a database, but not a Wildkin store");

  Row journal = QueryOne(db_, "PRAGMA journal_mode = WAL");
  if (journal.rc != SQLITE_ROW) return Fail(journal.rc, journal.error);
  if (journal.text != "wal") return Fail(SQLITE_OK, "cannot keep a write-ahead log beside it");
  if (!Execute("PRAGMA synchronous = FULL")) return Fail(sqlite3_errcode(db_), sqlite3_errmsg(db_));

  if (fresh) {
    std::string schema = fmt::format("BEGIN IMMEDIATE;{}PRAGMA user_version = {};COMMIT;", kTables, kSchemaVersion);
    if (!Execute(schema.c_str())) {
      int failed = sqlite3_errcode(db_);
      std::string message = sqlite3_errmsg(db_);
      Execute("ROLLBACK");
      return Fail(failed, message);
    }
    // The new file's name must survive a power cut as well as its contents.
    FileIO::SyncDirectory(FolderOf(file));
  }

  if (!BuildStores()) {
    std::string why = !progress_->Ready() ? progress_->PrepareError() : currency_->PrepareError();
    progress_.reset();
    currency_.reset();
    return Fail(SQLITE_NOTADB, "its tables do not match this game: " + why);
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  file_ = file;
  persistent_ = true;
  return {Outcome::Opened, {}};
}

void StoreDatabase::OpenInMemory() {
  progress_.reset();
  currency_.reset();
  CloseHandle();
  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  bool built = rc == SQLITE_OK && Execute(kTables) && BuildStores();
  assert(built && "an in-memory store must always open");
  (void)built;
  file_.clear();
  persistent_ = false;
}

bool StoreDatabase::BuildStores() {
  progress_ = std::make_unique<ProgressStore>(*this);
  currency_ = std::make_unique<CurrencyStore>(*this);
  return progress_->Ready() && currency_->Ready();
}

void StoreDatabase::CloseHandle() {
  // close_v2 waits for statements still alive, so the order of teardown
  // cannot leak the connection.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool StoreDatabase::Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool StoreDatabase::BeginBatch() {
  std::lock_guard lock(mutex_);
  if (deferredBatch_ || !sqlite3_get_autocommit(db_)) return true;
  // Kept writes come first; the batch joins them in memory and all of it is
  // saved together.
  if (!kept_.empty()) {
    deferredBatch_ = true;
    return true;
  }
  // IMMEDIATE takes the write lock now, so a batch cannot fail half-way for
  // want of it.
  busyBudgetMs_ = 0;
  const bool begun = Execute("BEGIN IMMEDIATE");
  const int rc = sqlite3_errcode(db_);
  busyBudgetMs_ = kBusyTimeoutMs;
  if (begun) return true;
  if (IsBusy(rc)) {
    deferredBatch_ = true;
    return true;
  }
  LogFailure("start a batch");
  return false;
}

bool StoreDatabase::Save() {
  std::lock_guard lock(mutex_);
  if (deferredBatch_) {
    deferredBatch_ = false;
    FlushLocked();
    return true;  // saved, or kept for the retry thread
  }
  if (sqlite3_get_autocommit(db_)) {
    FlushLocked();
    return true;
  }
  if (Execute("COMMIT")) return true;
  LogFailure("save the batch");
  return false;
}

bool StoreDatabase::InBatch() const {
  std::lock_guard lock(mutex_);
  return deferredBatch_ || !sqlite3_get_autocommit(db_);
}

std::size_t StoreDatabase::KeptWrites() const {
  std::lock_guard lock(mutex_);
  return kept_.size();
}

int StoreDatabase::OnBusy(void* self, int attempts) {
  // A 1 ms sleep per attempt: `attempts` counts milliseconds waited.
  if (attempts >= static_cast<StoreDatabase*>(self)->busyBudgetMs_) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

int StoreDatabase::ApplyLocked(const StoreWrite& write, std::int64_t* returned) {
  switch (write.kind) {
    case StoreWrite::Kind::SetKey:
    case StoreWrite::Kind::DeleteKey:
    case StoreWrite::Kind::DeleteAllKeys: return progress_->ApplyLocked(write);
    case StoreWrite::Kind::SetFund:
    case StoreWrite::Kind::IncreaseFund: break;
  }
  return currency_->ApplyLocked(write, returned);
}

WriteOutcome StoreDatabase::WriteLocked(const StoreWrite& write, std::int64_t* returned) {
  // Order must hold: once a write is kept, the later ones wait behind it.
  if (deferredBatch_ || (!kept_.empty() && !FlushLocked())) {
    KeepLocked(write);
    return WriteOutcome::Kept;
  }
  busyBudgetMs_ = 0;
  const int rc = ApplyLocked(write, returned);
  busyBudgetMs_ = kBusyTimeoutMs;
  if (rc == SQLITE_DONE) return WriteOutcome::Committed;
  if (IsBusy(rc) && sqlite3_get_autocommit(db_)) {
    KeepLocked(write);
    return WriteOutcome::Kept;
  }
  return WriteOutcome::Failed;
}

void StoreDatabase::KeepLocked(const StoreWrite& write) {
  if (kept_.empty()) keptSince_ = std::chrono::steady_clock::now();
  kept_.push_back(write);
  if (!retry_.joinable()) retry_ = std::thread([this] { RetryLoop(); });
  retryWake_.notify_all();
}

bool StoreDatabase::FlushLocked(bool mayWait) {
  if (kept_.empty()) return true;
  if (deferredBatch_ || !sqlite3_get_autocommit(db_)) return false;
  busyBudgetMs_ = mayWait ? kBusyTimeoutMs : 0;
  bool saved = Execute("BEGIN IMMEDIATE");
  for (std::size_t i = 0; saved && i < kept_.size(); ++i) saved = ApplyLocked(kept_[i], nullptr) == SQLITE_DONE;
  saved = saved && Execute("COMMIT");
  const int rc = sqlite3_errcode(db_);
  busyBudgetMs_ = kBusyTimeoutMs;
  if (!saved) {
    if (!sqlite3_get_autocommit(db_)) Execute("ROLLBACK");
    if (!IsBusy(rc) && !keptFailureLogged_) {
      keptFailureLogged_ = true;
      LogFailure("save the kept writes");
    }
    return false;
  }
  if (keptWarned_)
    Log::Infof("store: saved {} kept write{} in '{}'", kept_.size(), kept_.size() == 1 ? "" : "s",
               LogSafe(file_.string(), 200));
  kept_.clear();
  keptWarned_ = false;
  keptFailureLogged_ = false;
  return true;
}

void StoreDatabase::RetryLoop() {
  std::unique_lock lock(mutex_);
  while (!stopRetry_) {
    retryWake_.wait_for(lock, std::chrono::milliseconds(kRetryIntervalMs));
    if (stopRetry_) break;
    if (FlushLocked() || keptWarned_) continue;
    // Another instance saving holds the lock for a moment; only a lock held
    // for long is worth a line.
    if (std::chrono::steady_clock::now() - keptSince_ >= std::chrono::milliseconds(kLongLockMs)) {
      keptWarned_ = true;
      Log::Warningf("store: '{}' is locked by another process; keeping {} write{} in memory until it is free",
                    LogSafe(file_.string(), 200), kept_.size(), kept_.size() == 1 ? "" : "s");
    }
  }
}

void StoreDatabase::LogFailure(std::string_view action) const {
  Log::Errorf("store: cannot {} in '{}': {}", action, persistent_ ? file_.string() : std::string("memory"),
              sqlite3_errmsg(db_));
}

std::optional<fs::path> StoreDatabase::MoveAside(const fs::path& file, std::string_view label, std::string& error) {
  return wildkin::MoveAside(file, label, error);
}

}  // namespace wildkin
