#pragma once
// One write to the progress or currency store, as data: what a store applies
// at once, or keeps while another process holds the file's write lock.

#include <cstdint>
#include <string>

namespace wildkin {

struct StoreWrite {
  enum class Kind { SetKey, DeleteKey, DeleteAllKeys, SetFund, IncreaseFund };
  Kind kind = Kind::SetKey;
  std::string name;          // key or fund
  int valueType = 0;         // SetKey: the progress store's type code
  std::int64_t integer = 0;  // SetKey int, SetFund amount, IncreaseFund delta
  double real = 0.0;         // SetKey float
  std::string text;          // SetKey string
};

// What became of a write.
enum class WriteOutcome {
  Committed,  // in the file (or in the open batch)
  Kept,       // the file is locked by another process: kept in memory, saved later
  Failed,     // refused or lost (the log says why)
};

}  // namespace wildkin
