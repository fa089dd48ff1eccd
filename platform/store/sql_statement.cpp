/*
 * Compiles SQL text once into an owned SQLite statement, then runs it through short-lived query
 * objects that borrow it. Control goes bind, step, read columns, and the query's destructor
 * readies the statement for its next run. Parameter indexes start at 1 and column indexes at 0.
 * The statement must outlive its queries, and two queries must not use it at once, since they
 * would share its bindings and cursor.
 */
#include "platform/store/sql_statement.h"

#include <sqlite3.h>

#include <cassert>
#include <utility>

namespace wildkin {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) {
  prepareResult_ = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement_, nullptr);
  if (prepareResult_ != SQLITE_OK) {
    // Copied now because a later call on the same connection replaces SQLite's message.
    prepareError_ = sqlite3_errmsg(db);
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)),
      prepareResult_(other.prepareResult_),
      prepareError_(std::move(other.prepareError_)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    // The source is left null, so its destructor finalizes nothing instead of this statement.
    statement_ = std::exchange(other.statement_, nullptr);
    prepareResult_ = other.prepareResult_;
    prepareError_ = std::move(other.prepareError_);
  }
  return *this;
}

SqlQuery::SqlQuery(const SqlStatement& statement) : statement_(statement.get()) {
  assert(statement_ && "SqlQuery on a statement that failed to prepare");
}

SqlQuery::~SqlQuery() {
  // reset repeats the last step's error, which was already reported.
  sqlite3_reset(statement_);
  // A reset alone keeps the bindings, which would still point at the caller's text.
  sqlite3_clear_bindings(statement_);
}

void SqlQuery::NoteBind(int rc) {
  // Keeps the first failure, which the chained Bind calls cannot return.
  if (rc != SQLITE_OK && bindError_ == 0) bindError_ = rc;
}

SqlQuery& SqlQuery::BindText(int index, std::string_view text) {
  // An empty view may carry a null pointer, which SQLite would store as NULL
  // rather than as an empty string.
  const char* data = text.data() ? text.data() : "";
  NoteBind(sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8));
  return *this;
}

SqlQuery& SqlQuery::BindInt64(int index, std::int64_t value) {
  NoteBind(sqlite3_bind_int64(statement_, index, value));
  return *this;
}

SqlQuery& SqlQuery::BindDouble(int index, double value) {
  NoteBind(sqlite3_bind_double(statement_, index, value));
  return *this;
}

int SqlQuery::Step() {
  // Running anyway would treat the unbound parameter as NULL.
  if (bindError_ != 0) return bindError_;
  return sqlite3_step(statement_);
}

int SqlQuery::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqlQuery::ColumnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

double SqlQuery::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string SqlQuery::ColumnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  // Sizes come after the text call, which may convert the value.
  int bytes = sqlite3_column_bytes(statement_, column);
  // The explicit length keeps text after an embedded zero byte.
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
}

}  // namespace wildkin
