/*
 * Converts key codes to their text names and back, using a table built from the same list as the
 * enum, so a code's value is its index.
 */
#include "platform/input/key_code.h"

#include <array>

namespace wildkin {

namespace {
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
#define WILDKIN_KEY_NAME(name) #name,
    WILDKIN_KEY_CODES(WILDKIN_KEY_NAME)
#undef WILDKIN_KEY_NAME
};
}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? kNames[static_cast<size_t>(i)] : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // A linear search over the table; "space" does not match "Space".
  for (int i = 0; i < kKeyCodeCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace wildkin
