#include "platform/engine/shared_text.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

namespace wildkin {
namespace {

// Looked up by string_view, so a lookup of text already interned copies
// nothing.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

struct Interned {
  std::mutex mutex;  // text may be made on a loading or network thread
  // Node-based: an element's address never changes, so fields point at it.
  std::unordered_set<std::string, TextHash, std::equal_to<>> texts;
};

Interned& Pool() {
  static Interned* pool = new Interned;  // never destroyed: static objects' fields may outlive it
  return *pool;
}

}  // namespace

SharedText::SharedText(std::string_view text) {
  if (text.empty()) return;
  Interned& pool = Pool();
  std::lock_guard lock(pool.mutex);
  auto it = pool.texts.find(text);
  if (it == pool.texts.end()) it = pool.texts.emplace(text).first;
  text_ = &*it;
}

const std::string& SharedText::str() const {
  static const std::string kEmpty;
  return text_ ? *text_ : kEmpty;
}

size_t SharedText::InternedCount() {
  Interned& pool = Pool();
  std::lock_guard lock(pool.mutex);
  return pool.texts.size();
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view(); }

}  // namespace wildkin
