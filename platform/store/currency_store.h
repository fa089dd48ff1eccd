#pragma once
// Named funds ("coins"): read, set, and change by a signed amount.

#include <string>
#include <string_view>

#include "platform/store/sql_statement.h"
#include "platform/store/store_write.h"

namespace wildkin {

class StoreDatabase;

// Amounts are ints, as the game counts them; balances saturate at the int
// range instead of wrapping (a log line says when a fund is at a limit).
// Funds may go below zero: whether a purchase is affordable is the game's
// decision. Thread-safe; owned by a StoreDatabase (use Stores::Currency()).
class CurrencyStore {
 public:
  explicit CurrencyStore(StoreDatabase& database);

  // 0 for a fund never set.
  int Get(std::string_view name) const;
  // Whether the fund was ever set or changed (a balance of 0 included), so a
  // fresh save can be told from a spent one.
  bool Has(std::string_view name) const;
  bool Set(std::string_view name, int amount);
  // Adds delta (negative to spend) in one SQL statement, so the read and the
  // write cannot be split by a crash or another writer; an absent fund starts
  // at 0. Returns the new balance; on a store failure logs and returns the
  // balance as it stands.
  int Increase(std::string_view name, int delta);

  bool Ready() const;
  std::string PrepareError() const;

  // For StoreDatabase: runs a SetFund/IncreaseFund write (its mutex held);
  // the SQLite result code, and the new balance of an increase.
  int ApplyLocked(const StoreWrite& write, std::int64_t* returned);

 private:
  // The balance with the writes kept while the file is locked applied.
  int GetLocked(std::string_view name) const;
  int StoredLocked(std::string_view name) const;

  StoreDatabase& database_;
  SqlStatement select_;
  SqlStatement upsert_;
  SqlStatement increase_;
};

}  // namespace wildkin
