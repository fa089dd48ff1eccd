/*
 * Stores typed key/value pairs in the progress table. Setters and deletes build a StoreWrite and
 * hand it to the database, which either commits it through ApplyLocked, keeps it for later or
 * fails. Reads look at the kept writes first and query the table only if none of them concerns the
 * key. Each value is stored with its type, and a getter returns the caller's default when the type
 * differs, without converting. The database mutex covers each read and write.
 */
#include "platform/store/progress_store.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <limits>
#include <mutex>

#include "platform/engine/log.h"
#include "platform/io/log_text.h"
#include "platform/store/store_database.h"

namespace wildkin {

ProgressStore::ProgressStore(StoreDatabase& database)
    : database_(database),
      select_(database.Handle(), "SELECT type, value FROM progress WHERE key = ?1"),
      upsert_(database.Handle(),
              "INSERT INTO progress (key, type, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"),
      delete_(database.Handle(), "DELETE FROM progress WHERE key = ?1"),
      deleteAll_(database.Handle(), "DELETE FROM progress") {}

bool ProgressStore::Ready() const {
  return select_.valid() && upsert_.valid() && delete_.valid() && deleteAll_.valid();
}

// Reports the first statement that failed to prepare, in the order listed, or an empty string when
// all are valid.
std::string ProgressStore::PrepareError() const {
  for (const SqlStatement* statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
    if (!statement->valid()) return statement->prepareError();
  }
  return {};
}

// Scans from the newest write back, since a set or delete fully replaces what came before. After
// set a, delete all, set b, the key b finds its set, while a and any other key find the
// delete-all. The pointer refers into the kept list, so use it only while the mutex is held.
const StoreWrite* ProgressStore::KeptFor(std::string_view key) const {
  const auto& kept = database_.KeptLocked();
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->kind == StoreWrite::Kind::DeleteAllKeys) return &*it;
    if ((it->kind == StoreWrite::Kind::SetKey || it->kind == StoreWrite::Kind::DeleteKey) && it->name == key)
      return &*it;
  }
  return nullptr;
}

// `read` takes the value from the current row and `readKept` takes it from a kept write, so the
// three getters share the locking, lookup order and type check.
template <class T, class Read, class ReadKept>
T ProgressStore::Get(std::string_view key, ValueType type, T defaultValue, Read read, ReadKept readKept) const {
  std::lock_guard lock(database_.Mutex());
  // A write kept while the file is locked is what the game last wrote.
  if (const StoreWrite* kept = KeptFor(key)) {
    // A kept delete returns the default at once; the table may still hold the old row, so it must
    // not be queried. A key last set as an int likewise gives GetFloat its default.
    if (kept->kind != StoreWrite::Kind::SetKey || kept->valueType != static_cast<int>(type)) return defaultValue;
    return readKept(*kept);
  }
  SqlQuery query(select_);
  query.BindText(1, key);
  int rc = query.Step();
  if (rc == SQLITE_DONE) return defaultValue;
  if (rc != SQLITE_ROW) {
    database_.LogFailure("read key '" + LogSafe(key) + "'");
    return defaultValue;
  }
  if (query.ColumnInt64(0) != static_cast<int>(type)) return defaultValue;
  return read(query, defaultValue);
}

int ProgressStore::GetInt(std::string_view key, int defaultValue) const {
  return Get(
      key, ValueType::Int, defaultValue,
      [&](const SqlQuery& query, int fallback) {
        // SQLite converts text to a number when asked for an integer, so the column type has to be
        // tested as well as the range.
        std::int64_t value = query.ColumnInt64(1);
        // Only an edited or damaged file holds something else here.
        if (query.ColumnType(1) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
          Log::Warningf("store: key '{}' does not hold an int; reading the default", LogSafe(key));
          return fallback;
        }
        return static_cast<int>(value);
      },
      [](const StoreWrite& w) { return static_cast<int>(w.integer); });
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get(
      key, ValueType::Float, defaultValue,
      [&](const SqlQuery& query, float fallback) {
        int column = query.ColumnType(1);
        // An integer is accepted too, because SQLite may store a whole number such as 2.0 as an
        // integer, depending on the column's affinity.
        if (column != SQLITE_FLOAT && column != SQLITE_INTEGER) {
          Log::Warningf("store: key '{}' does not hold a float; reading the default", LogSafe(key));
          return fallback;
        }
        return static_cast<float>(query.ColumnDouble(1));
      },
      [](const StoreWrite& w) { return static_cast<float>(w.real); });
}

std::string ProgressStore::GetString(std::string_view key, std::string_view defaultValue) const {
  // The default is copied into a std::string so that T is deduced as an owning type; the result
  // does not depend on the caller's buffer.
  return Get(
      key, ValueType::String, std::string(defaultValue),
      [&](const SqlQuery& query, std::string fallback) {
        int column = query.ColumnType(1);
        if (column != SQLITE_TEXT && column != SQLITE_BLOB) {
          Log::Warningf("store: key '{}' does not hold a string; reading the default", LogSafe(key));
          return fallback;
        }
        return query.ColumnText(1);
      },
      [](const StoreWrite& w) { return w.text; });
}

int ProgressStore::ApplyLocked(const StoreWrite& write) {
  switch (write.kind) {
    case StoreWrite::Kind::SetKey: {
      SqlQuery query(upsert_);
      query.BindText(1, write.name).BindInt64(2, write.valueType);
      // The type bound above decides which field of the write holds the value. Overwriting an int
      // key with a string replaces both type and value, so GetInt then returns its default.
      switch (static_cast<ValueType>(write.valueType)) {
        case ValueType::Int: query.BindInt64(3, write.integer); break;
        case ValueType::Float: query.BindDouble(3, write.real); break;
        case ValueType::String: query.BindText(3, write.text); break;
      }
      return query.Step();
    }
    case StoreWrite::Kind::DeleteKey: {
      SqlQuery query(delete_);
      // Deleting a key that has no row still ends in SQLITE_DONE, so it counts as success.
      query.BindText(1, write.name);
      return query.Step();
    }
    case StoreWrite::Kind::DeleteAllKeys: {
      SqlQuery query(deleteAll_);
      return query.Step();
    }
    case StoreWrite::Kind::SetFund:
    case StoreWrite::Kind::IncreaseFund: break;
  }
  assert(false && "a fund write reached the progress store");
  // Reached where assert is compiled out; the caller gets an error code instead of a false
  // success.
  return SQLITE_MISUSE;
}

// Takes the mutex itself, so callers must not hold it. `action` is used only in the log text, as
// in "set int key 'level'".
bool ProgressStore::Write(const StoreWrite& write, const char* action) {
  std::lock_guard lock(database_.Mutex());
  if (database_.WriteLocked(write) != WriteOutcome::Failed) return true;
  database_.LogFailure(fmt::format("{} '{}'", action, LogSafe(write.name)));
  return false;
}

bool ProgressStore::SetInt(std::string_view key, int value) {
  StoreWrite w{StoreWrite::Kind::SetKey, std::string(key), static_cast<int>(ValueType::Int), value, 0.0, {}};
  return Write(w, "set int key");
}

bool ProgressStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which GetFloat would reject as not being a float, so the value
  // could never be read back.
  if (std::isnan(value)) {
    Log::Errorf("store: refused to set float key '{}' to NaN", LogSafe(key));
    return false;
  }
  StoreWrite w{StoreWrite::Kind::SetKey, std::string(key), static_cast<int>(ValueType::Float), 0, value, {}};
  return Write(w, "set float key");
}

bool ProgressStore::SetString(std::string_view key, std::string_view value) {
  StoreWrite w{StoreWrite::Kind::SetKey, std::string(key), static_cast<int>(ValueType::String), 0, 0.0,
               std::string(value)};
  return Write(w, "set string key");
}

bool ProgressStore::HasKey(std::string_view key) const {
  std::lock_guard lock(database_.Mutex());
  // Any type counts, so this can be true while a getter of another type returns its default. A
  // kept delete gives false even if the row is still in the file.
  if (const StoreWrite* kept = KeptFor(key)) return kept->kind == StoreWrite::Kind::SetKey;
  SqlQuery query(select_);
  query.BindText(1, key);
  int rc = query.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) database_.LogFailure("read key '" + LogSafe(key) + "'");
  return false;
}

bool ProgressStore::DeleteKey(std::string_view key) {
  return Write({StoreWrite::Kind::DeleteKey, std::string(key), 0, 0, 0.0, {}}, "delete key");
}

// Locks for itself instead of going through Write, whose message names a key. Funds are untouched:
// the statement clears only the progress table, and CurrencyStore skips this kind among the kept
// writes.
bool ProgressStore::DeleteAll() {
  std::lock_guard lock(database_.Mutex());
  if (database_.WriteLocked({StoreWrite::Kind::DeleteAllKeys, {}, 0, 0, 0.0, {}}) != WriteOutcome::Failed)
    return true;
  database_.LogFailure("delete every key");
  return false;
}

// Batching and saving are passed straight to the database, with no lock taken here.
bool ProgressStore::BeginBatch() { return database_.BeginBatch(); }

bool ProgressStore::Save() { return database_.Save(); }

}  // namespace wildkin
