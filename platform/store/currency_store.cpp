#include "platform/store/currency_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <mutex>

#include "platform/engine/log.h"
#include "platform/io/log_text.h"
#include "platform/store/store_database.h"

namespace wildkin {
namespace {

constexpr std::int64_t kMin = std::numeric_limits<int>::min();
constexpr std::int64_t kMax = std::numeric_limits<int>::max();

}  // namespace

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

int CurrencyStore::GetLocked(std::string_view name) const {
  SqlQuery query(select_);
  query.BindText(1, name);
  int rc = query.Step();
  if (rc == SQLITE_DONE) return 0;
  if (rc != SQLITE_ROW) {
    database_.LogFailure("read fund '" + LogSafe(name) + "'");
    return 0;
  }
  return static_cast<int>(std::clamp(query.ColumnInt64(0), kMin, kMax));
}

int CurrencyStore::Get(std::string_view name) const {
  std::lock_guard lock(database_.Mutex());
  return GetLocked(name);
}

bool CurrencyStore::Set(std::string_view name, int amount) {
  std::lock_guard lock(database_.Mutex());
  SqlQuery query(upsert_);
  query.BindText(1, name).BindInt64(2, amount);
  if (query.Step() != SQLITE_DONE) {
    database_.LogFailure("set fund '" + LogSafe(name) + "'");
    return false;
  }
  return true;
}

int CurrencyStore::Increase(std::string_view name, int delta) {
  std::lock_guard lock(database_.Mutex());
  std::int64_t balance = 0;
  {
    SqlQuery query(increase_);
    query.BindText(1, name).BindInt64(2, delta);
    int rc = query.Step();
    if (rc == SQLITE_ROW) {
      balance = query.ColumnInt64(0);
      // The statement, and with it the write, is complete only at DONE.
      rc = query.Step();
    }
    if (rc != SQLITE_DONE) {
      database_.LogFailure("increase fund '" + LogSafe(name) + "'");
      return GetLocked(name);
    }
  }
  if ((delta > 0 && balance == kMax) || (delta < 0 && balance == kMin)) {
    Log::Warningf("store: fund '{}' is at its limit of {}", LogSafe(name), balance);
  }
  return static_cast<int>(balance);
}

}  // namespace wildkin
