#include "platform/store/store_transaction.h"

#include "platform/store/stores.h"

namespace wildkin {

StoreTransaction::StoreTransaction() : StoreTransaction(Stores::Database()) {}

StoreTransaction::StoreTransaction(StoreDatabase& database) : database_(database) {
  // A failed start leaves each write its own transaction: still saved, only
  // not together, which beats losing them.
  owner_ = !database_.InBatch() && database_.BeginBatch();
}

StoreTransaction::~StoreTransaction() { Commit(); }

WriteOutcome StoreTransaction::Commit() {
  if (!owner_ || done_) return WriteOutcome::Committed;
  done_ = true;
  if (!database_.Save()) return WriteOutcome::Failed;
  return database_.KeptWrites() > 0 ? WriteOutcome::Kept : WriteOutcome::Committed;
}

}  // namespace wildkin
