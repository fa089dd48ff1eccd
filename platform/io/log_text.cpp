#include "platform/io/log_text.h"

#include <algorithm>

namespace wildkin {
namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when the bytes
// there are not one (overlong forms and surrogates included).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // allowed range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
  return length;
}

}  // namespace

std::string LogSafe(std::string_view text, std::size_t maxShown) {
  std::string shown;
  shown.reserve(std::min(text.size(), maxShown) + 3);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (shown.size() + 1 > maxShown) break;
      shown += (byte < 0x20 || byte == 0x7f) ? '?' : static_cast<char>(byte);
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(text, i);
    const std::size_t take = length == 0 ? 1 : length;
    if (shown.size() + (length == 0 ? 1 : length) > maxShown) break;
    // C1 controls (U+0080..U+009F) act as terminal escapes too.
    const bool c1 = length == 2 && byte == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0;
    if (length == 0 || c1)
      shown += '?';
    else
      shown.append(text.substr(i, length));
    i += take;
  }
  if (i < text.size()) shown += "...";
  return shown;
}

}  // namespace wildkin
