#pragma once
// Named funds ("coins"): read, set, and change by a signed amount.

#include <string>
#include <string_view>

#include "platform/store/sql_statement.h"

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
  bool Set(std::string_view name, int amount);
  // Adds delta (negative to spend) in one SQL statement, so the read and the
  // write cannot be split by a crash or another writer; an absent fund starts
  // at 0. Returns the new balance; on a store failure logs and returns the
  // balance as it stands.
  int Increase(std::string_view name, int delta);

  bool Ready() const;
  std::string PrepareError() const;

 private:
  int GetLocked(std::string_view name) const;

  StoreDatabase& database_;
  SqlStatement select_;
  SqlStatement upsert_;
  SqlStatement increase_;
};

}  // namespace wildkin
