#pragma once
// The player's progress: typed integer, float and string values by key.

#include <string>
#include <string_view>

#include "platform/store/sql_statement.h"
#include "platform/store/store_write.h"

namespace wildkin {

class StoreDatabase;

// Each key remembers the type it was last set with; reading it as another
// type yields the caller's default, and setting it with a new type replaces
// it. Failures (a full disk, a broken file) log one line and read as the
// default. Thread-safe; owned by a StoreDatabase (use Stores::Progress()).
class ProgressStore {
 public:
  explicit ProgressStore(StoreDatabase& database);

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  // Each returns whether the value was written (committed at once, or held
  // by the open batch).
  bool SetInt(std::string_view key, int value);
  // NaN is refused with a log line: SQLite cannot keep it, and a NaN in a
  // save is a bug that would otherwise outlive the session.
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  // Deletes every progress key (the funds of the currency store stay).
  bool DeleteAll();

  // See StoreDatabase::BeginBatch / Save.
  bool BeginBatch();
  bool Save();

  // For StoreDatabase: runs a SetKey/DeleteKey/DeleteAllKeys write (its
  // mutex held); the SQLite result code.
  int ApplyLocked(const StoreWrite& write);

  // Whether every statement prepared (false: the file's tables are not ours).
  bool Ready() const;
  // The first preparation failure, for the open-time log line.
  std::string PrepareError() const;

 private:
  // Stored in the type column; never renumber.
  enum class ValueType : int { Int = 1, Float = 2, String = 3 };

  bool Write(const StoreWrite& write, const char* action);
  // The newest kept write of `key`, if any (mutex held).
  const StoreWrite* KeptFor(std::string_view key) const;
  template <class T, class Read, class ReadKept>
  T Get(std::string_view key, ValueType type, T defaultValue, Read read, ReadKept readKept) const;

  StoreDatabase& database_;
  SqlStatement select_;
  SqlStatement upsert_;
  SqlStatement delete_;
  SqlStatement deleteAll_;
};

}  // namespace wildkin
