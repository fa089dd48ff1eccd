#include "platform/store/progress_store.h"

#include <sqlite3.h>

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

std::string ProgressStore::PrepareError() const {
  for (const SqlStatement* statement : {&select_, &upsert_, &delete_, &deleteAll_}) {
    if (!statement->valid()) return statement->prepareError();
  }
  return {};
}

template <class T, class Read>
T ProgressStore::Get(std::string_view key, ValueType type, T defaultValue, Read read) const {
  std::lock_guard lock(database_.Mutex());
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
  return Get(key, ValueType::Int, defaultValue, [&](const SqlQuery& query, int fallback) {
    std::int64_t value = query.ColumnInt64(1);
    // Only an edited or damaged file holds something else here.
    if (query.ColumnType(1) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
      Log::Warningf("store: key '{}' does not hold an int; reading the default", LogSafe(key));
      return fallback;
    }
    return static_cast<int>(value);
  });
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue) const {
  return Get(key, ValueType::Float, defaultValue, [&](const SqlQuery& query, float fallback) {
    int column = query.ColumnType(1);
    if (column != SQLITE_FLOAT && column != SQLITE_INTEGER) {
      Log::Warningf("store: key '{}' does not hold a float; reading the default", LogSafe(key));
      return fallback;
    }
    return static_cast<float>(query.ColumnDouble(1));
  });
}

std::string ProgressStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Get(key, ValueType::String, std::string(defaultValue),
             [&](const SqlQuery& query, std::string fallback) {
               int column = query.ColumnType(1);
               if (column != SQLITE_TEXT && column != SQLITE_BLOB) {
                 Log::Warningf("store: key '{}' does not hold a string; reading the default", LogSafe(key));
                 return fallback;
               }
               return query.ColumnText(1);
             });
}

bool ProgressStore::Write(std::string_view key, ValueType type, const char* typeName, auto bind) {
  std::lock_guard lock(database_.Mutex());
  SqlQuery query(upsert_);
  query.BindText(1, key).BindInt64(2, static_cast<int>(type));
  bind(query);
  if (query.Step() != SQLITE_DONE) {
    database_.LogFailure(std::string("set ") + typeName + " key '" + LogSafe(key) + "'");
    return false;
  }
  return true;
}

bool ProgressStore::SetInt(std::string_view key, int value) {
  return Write(key, ValueType::Int, "int", [&](SqlQuery& query) { query.BindInt64(3, value); });
}

bool ProgressStore::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    Log::Errorf("store: refused to set float key '{}' to NaN", LogSafe(key));
    return false;
  }
  return Write(key, ValueType::Float, "float", [&](SqlQuery& query) { query.BindDouble(3, value); });
}

bool ProgressStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, ValueType::String, "string", [&](SqlQuery& query) { query.BindText(3, value); });
}

bool ProgressStore::HasKey(std::string_view key) const {
  std::lock_guard lock(database_.Mutex());
  SqlQuery query(select_);
  query.BindText(1, key);
  int rc = query.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) database_.LogFailure("read key '" + LogSafe(key) + "'");
  return false;
}

bool ProgressStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(database_.Mutex());
  SqlQuery query(delete_);
  query.BindText(1, key);
  if (query.Step() != SQLITE_DONE) {
    database_.LogFailure("delete key '" + LogSafe(key) + "'");
    return false;
  }
  return true;
}

bool ProgressStore::DeleteAll() {
  std::lock_guard lock(database_.Mutex());
  SqlQuery query(deleteAll_);
  if (query.Step() != SQLITE_DONE) {
    database_.LogFailure("delete every key");
    return false;
  }
  return true;
}

bool ProgressStore::BeginBatch() { return database_.BeginBatch(); }

bool ProgressStore::Save() { return database_.Save(); }

}  // namespace wildkin
