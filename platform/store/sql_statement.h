#pragma once
// The store's thin layer over SQLite prepared statements: a statement owned
// for the life of its store, and one execution of it that always resets it.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace wildkin {

class SqlStatement {
 public:
  SqlStatement() = default;
  // Prepared once and kept; check valid() / prepareResult().
  SqlStatement(sqlite3* db, std::string_view sql);
  ~SqlStatement();
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  bool valid() const { return statement_ != nullptr; }
  int prepareResult() const { return prepareResult_; }
  // SQLite's message when preparing failed.
  const std::string& prepareError() const { return prepareError_; }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepareResult_ = 0;
  std::string prepareError_;
};

// Parameters are bound, never spliced into SQL text. Bound text is not
// copied: it must outlive the query object. On destruction the statement is
// reset and its bindings cleared, so the next use starts clean.
class SqlQuery {
 public:
  explicit SqlQuery(const SqlStatement& statement);
  ~SqlQuery();
  SqlQuery(const SqlQuery&) = delete;
  SqlQuery& operator=(const SqlQuery&) = delete;

  SqlQuery& BindText(int index, std::string_view text);
  SqlQuery& BindInt64(int index, std::int64_t value);
  SqlQuery& BindDouble(int index, double value);

  // SQLITE_ROW, SQLITE_DONE, or the error code (a failed bind included).
  int Step();

  int ColumnType(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;

 private:
  void NoteBind(int rc);

  sqlite3_stmt* statement_;
  int bindError_ = 0;
};

}  // namespace wildkin
