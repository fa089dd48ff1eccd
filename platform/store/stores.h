#pragma once
// The process-wide store the game reads and writes: one database file
// holding the progress and currency stores.

#include <filesystem>

#include "platform/store/currency_store.h"
#include "platform/store/progress_store.h"
#include "platform/store/store_database.h"

namespace wildkin {

// The references returned stay valid until Close() or the next Open*(); do
// not keep them past that. Opening and closing are for the main thread (and
// test set-up); the stores themselves are thread-safe.
class Stores {
 public:
  // Closes what is open, then opens the file (see StoreDatabase for what
  // happens with a damaged file or an unusable folder).
  static void Open(const std::filesystem::path& file);
  // <data folder>/wildkin.db.
  static void OpenDefault();
  static void OpenInMemory();
  // Commits an open batch and closes the file.
  static void Close();
  static bool IsOpen();

  // The first access with nothing open opens the default file.
  static ProgressStore& Progress();
  static CurrencyStore& Currency();
  static StoreDatabase& Database();
};

}  // namespace wildkin
