#include "platform/io/log_text.h"

namespace wildkin {

std::string LogSafe(std::string_view text, std::size_t maxShown) {
  std::string shown(text.substr(0, maxShown));
  for (char& c : shown) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = '?';
  }
  if (text.size() > shown.size()) shown += "...";
  return shown;
}

}  // namespace wildkin
