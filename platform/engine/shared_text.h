#pragma once
// Text that many objects hold the same value of — clip names, message names,
// spawn point names: one pointer to a single interned copy of the characters,
// so a field costs 8 bytes (a std::string costs 32), copying one costs
// nothing and two are equal when their pointers are. It reads as a
// std::string_view and is reflected like a string.
//
// Interned text stays for the program's life: meant for names content and
// code spell out (a bounded set), not for text built anew every frame.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace wildkin {

class SharedText {
 public:
  SharedText() = default;
  SharedText(std::string_view text);  // NOLINT(google-explicit-constructor): used like a string
  SharedText(const char* text) : SharedText(std::string_view(text)) {}          // NOLINT(google-explicit-constructor)
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)

  std::string_view view() const { return text_ ? std::string_view(*text_) : std::string_view(); }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  // The one interned copy (a shared empty string when unset): for the calls
  // that take a std::string, without a copy.
  const std::string& str() const;
  const char* c_str() const { return str().c_str(); }
  bool empty() const { return text_ == nullptr; }
  void clear() { text_ = nullptr; }
  size_t size() const { return text_ ? text_->size() : 0; }

  // Equal text is the same interned copy, so this compares pointers.
  friend bool operator==(const SharedText& a, const SharedText& b) { return a.text_ == b.text_; }
  friend bool operator==(const SharedText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const SharedText& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const SharedText& a, const std::string& b) { return a.view() == b; }

  // How many distinct texts have been interned (for tests and memory figures).
  static size_t InternedCount();

 private:
  friend struct std::hash<SharedText>;
  const std::string* text_ = nullptr;  // the interned copy; null is the empty text
};

std::ostream& operator<<(std::ostream& out, const SharedText& text);

}  // namespace wildkin

template <>
struct std::hash<wildkin::SharedText> {
  size_t operator()(const wildkin::SharedText& t) const noexcept { return std::hash<const void*>()(t.text_); }
};
