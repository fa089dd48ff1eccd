/*
 * Keeps named integer balances in the currency table through three SQL statements. Reads and
 * writes take the database mutex, and the methods ending in Locked expect it to be held already.
 * Set and Increase describe a change as a StoreWrite and pass it to the database, which may commit
 * it, keep it for later or fail. Reads therefore combine the stored row with the kept writes, so a
 * change shows before it reaches the file.
 */
#include "platform/store/currency_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <mutex>

#include "platform/engine/log.h"
#include "platform/io/log_text.h"
#include "platform/store/store_database.h"

namespace wildkin {
namespace {

// The limits are 64-bit so that a sum can go past the int range before it is clamped: 2147483600 +
// 100 becomes 2147483647 instead of wrapping.
constexpr std::int64_t kMin = std::numeric_limits<int>::min();
constexpr std::int64_t kMax = std::numeric_limits<int>::max();

std::int64_t Clamped(std::int64_t balance) { return std::clamp(balance, kMin, kMax); }

}  // namespace

// In the upserts, `excluded` is the row the INSERT tried to add, so `excluded.amount` is the bound
// ?2. The store holds a reference, so the database must outlive it.
CurrencyStore::CurrencyStore(StoreDatabase& database)
    : database_(database),
      select_(database.Handle(), "SELECT amount FROM currency WHERE name = ?1"),
      upsert_(database.Handle(),
              "INSERT INTO currency (name, amount) VALUES (?1, ?2) "
              "ON CONFLICT (name) DO UPDATE SET amount = excluded.amount"),
      // The clamp keeps the stored balance in the int range; SQLite turns an
      // overflowing 64-bit sum into a real, which min/max still bound.
      increase_(database.Handle(),
                "INSERT INTO currency (name, amount) VALUES (?1, ?2) "
                "ON CONFLICT (name) DO UPDATE SET amount = "
                "max(-2147483648, min(2147483647, amount + excluded.amount)) "
                "RETURNING amount") {}

bool CurrencyStore::Ready() const { return select_.valid() && upsert_.valid() && increase_.valid(); }

std::string CurrencyStore::PrepareError() const {
  for (const SqlStatement* statement : {&select_, &upsert_, &increase_}) {
    if (!statement->valid()) return statement->prepareError();
  }
  return {};
}

// No row and a failed read both give 0, but only the failure is logged.
int CurrencyStore::StoredLocked(std::string_view name) const {
  SqlQuery query(select_);
  query.BindText(1, name);
  int rc = query.Step();
  if (rc == SQLITE_DONE) return 0;
  if (rc != SQLITE_ROW) {
    database_.LogFailure("read fund '" + LogSafe(name) + "'");
    return 0;
  }
  return static_cast<int>(Clamped(query.ColumnInt64(0)));
}

int CurrencyStore::GetLocked(std::string_view name) const {
  std::int64_t balance = StoredLocked(name);
  // Kept writes apply as the statements would: a set replaces, an increase
  // adds and saturates.
  for (const StoreWrite& w : database_.KeptLocked()) {
    if (w.name != name) continue;
    if (w.kind == StoreWrite::Kind::SetFund) balance = w.integer;
    if (w.kind == StoreWrite::Kind::IncreaseFund) balance = Clamped(balance + w.integer);
  }
  return static_cast<int>(balance);
}

int CurrencyStore::Get(std::string_view name) const {
  std::lock_guard lock(database_.Mutex());
  return GetLocked(name);
}

bool CurrencyStore::Has(std::string_view name) const {
  std::lock_guard lock(database_.Mutex());
  // A kept set or increase settles the answer without a query. The kind is checked because a
  // progress key may share the fund's name.
  for (const StoreWrite& w : database_.KeptLocked())
    if (w.name == name && (w.kind == StoreWrite::Kind::SetFund || w.kind == StoreWrite::Kind::IncreaseFund))
      return true;
  SqlQuery query(select_);
  query.BindText(1, name);
  const int rc = query.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) database_.LogFailure("read fund '" + LogSafe(name) + "'");
  return rc == SQLITE_ROW;
}

int CurrencyStore::ApplyLocked(const StoreWrite& write, std::int64_t* returned) {
  if (write.kind == StoreWrite::Kind::SetFund) {
    SqlQuery query(upsert_);
    query.BindText(1, write.name).BindInt64(2, write.integer);
    return query.Step();
  }
  assert(write.kind == StoreWrite::Kind::IncreaseFund && "a progress write reached the currency store");
  SqlQuery query(increase_);
  query.BindText(1, write.name).BindInt64(2, write.integer);
  int rc = query.Step();
  if (rc == SQLITE_ROW) {
    // RETURNING delivers the new balance as a row. `returned` may be null, and it stays untouched
    // if no row comes.
    if (returned) *returned = query.ColumnInt64(0);
    // The statement, and with it the write, is complete only at DONE.
    rc = query.Step();
  }
  return rc;
}

bool CurrencyStore::Set(std::string_view name, int amount) {
  std::lock_guard lock(database_.Mutex());
  // After the name come the value type, integer, real and text; a fund uses only the integer. A
  // kept write counts as success.
  if (database_.WriteLocked({StoreWrite::Kind::SetFund, std::string(name), 0, amount, 0.0, {}}) !=
      WriteOutcome::Failed)
    return true;
  database_.LogFailure("set fund '" + LogSafe(name) + "'");
  return false;
}

int CurrencyStore::Increase(std::string_view name, int delta) {
  std::lock_guard lock(database_.Mutex());
  std::int64_t balance = 0;
  switch (database_.WriteLocked({StoreWrite::Kind::IncreaseFund, std::string(name), 0, delta, 0.0, {}}, &balance)) {
    case WriteOutcome::Committed: break;
    // A kept increase has not run in SQL, so there is no returned balance; GetLocked works it out
    // with this write included.
    case WriteOutcome::Kept: balance = GetLocked(name); break;
    case WriteOutcome::Failed:
      database_.LogFailure("increase fund '" + LogSafe(name) + "'");
      return GetLocked(name);
  }
  // Testing the sign of delta keeps a change of 0 at the limit from logging. Landing exactly on
  // the limit does log, even if nothing was cut off.
  if ((delta > 0 && balance == kMax) || (delta < 0 && balance == kMin)) {
    Log::Warningf("store: fund '{}' is at its limit of {}", LogSafe(name), balance);
  }
  return static_cast<int>(balance);
}

}  // namespace wildkin
