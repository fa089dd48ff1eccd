#pragma once
// Related writes of both stores saved as one: a meal and the coins it paid,
// a quest's index and its score, a purchase and its price. A process killed
// (or a disk failing) part-way keeps all of them or none.

#include "platform/store/store_database.h"
#include "platform/store/store_write.h"

namespace wildkin {

// Scoped: the writes made while it lives form one transaction, saved when it
// ends (or at Commit()). Inside an open batch, or inside another
// transaction, it joins that one and the outermost saves. While another
// process holds the file's lock the group is kept in memory together and
// saved together later (see StoreDatabase); it never waits.
class StoreTransaction {
 public:
  // On the process-wide store (Stores::Database()).
  StoreTransaction();
  explicit StoreTransaction(StoreDatabase& database);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // Saves now. Committed: in the file (or in the batch it joined); Kept: in
  // memory until the lock is free; Failed: the log says why.
  WriteOutcome Commit();

 private:
  StoreDatabase& database_;
  bool owner_ = false;
  bool done_ = false;
};

}  // namespace wildkin
