// Values of every SQLite type under every type code, as an edited or damaged
// store file may hold them, read back through the progress and currency
// stores; then the same keys written and read through the stores.
//
// Input: a sequence of records, each one byte of selector then a length-
// prefixed key and value. The selector picks the stored type code and the
// SQLite type of the value (integer, real, text, blob, null).

#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/store/currency_store.h"
#include "platform/store/progress_store.h"
#include "platform/store/store_database.h"

using namespace wildkin;

namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string Bytes() {
    const size_t n = std::min<size_t>(Byte(), size_ - std::min(at_, size_));
    std::string s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  int64_t Int64() {
    int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = static_cast<int64_t>((static_cast<uint64_t>(v) << 8) | Byte());
    return v;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

void Bind(sqlite3_stmt* s, int index, int sqliteType, Reader& in) {
  switch (sqliteType) {
    case 0: sqlite3_bind_int64(s, index, in.Int64()); break;
    case 1: {
      const int64_t bits = in.Int64();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      sqlite3_bind_double(s, index, d);  // NaN is stored as NULL by SQLite
      break;
    }
    case 2: {
      const std::string text = in.Bytes();
      sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string blob = in.Bytes();
      sqlite3_bind_blob(s, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    default: sqlite3_bind_null(s, index); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StoreDatabase db;  // in memory
  Reader in(data, size);
  sqlite3_stmt* progress = nullptr;
  sqlite3_stmt* currency = nullptr;
  sqlite3_prepare_v2(db.Handle(), "INSERT OR REPLACE INTO progress (key, type, value) VALUES (?1, ?2, ?3)", -1,
                     &progress, nullptr);
  sqlite3_prepare_v2(db.Handle(), "INSERT OR REPLACE INTO currency (name, amount) VALUES (?1, ?2)", -1, &currency,
                     nullptr);
  for (int records = 0; !in.empty() && records < 64; ++records) {
    const uint8_t selector = in.Byte();
    const std::string key = in.Bytes();
    const int typeCode = (selector & 0x7) - 1;  // -1..6: the real codes 1..3 and others
    sqlite3_stmt* s = (selector & 0x80) ? currency : progress;
    sqlite3_reset(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (s == progress) {
      sqlite3_bind_int64(s, 2, typeCode);
      Bind(s, 3, (selector >> 3) & 0x7, in);
    } else {
      Bind(s, 2, (selector >> 3) & 0x7, in);
    }
    sqlite3_step(s);  // a NOT NULL or type refusal is part of the game

    ProgressStore& p = db.Progress();
    CurrencyStore& c = db.Currency();
    const int i = p.GetInt(key, 7);
    const float f = p.GetFloat(key, 0.5f);
    const std::string str = p.GetString(key, "d");
    const bool has = p.HasKey(key);
    const int coins = c.Get(key);
    // Writing back what was read must read back the same.
    if (has) {
      if (!p.SetInt(key, i) || p.GetInt(key, ~i) != i) __builtin_trap();
      if (!std::isnan(f) && (!p.SetFloat(key, f) || p.GetFloat(key, -f) != f)) __builtin_trap();
      if (!p.SetString(key, str) || p.GetString(key, "?") != str) __builtin_trap();
    }
    // An increase never lowers a balance, and returns what a read then sees
    // (a damaged file may hold a fund beyond the int range: both saturate).
    const int after = c.Increase(key, 1);
    if (after < coins || after != c.Get(key)) __builtin_trap();
  }
  sqlite3_finalize(progress);
  sqlite3_finalize(currency);
  return 0;
}
