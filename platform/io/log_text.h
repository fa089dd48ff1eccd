#pragma once
// Outside input (keys, names, links, content text) as a log line may show it:
// cut short, with control characters (newlines, terminal escapes) and bytes
// that are not UTF-8 replaced by '?', so it cannot flood the log, forge a
// line or garble the terminal.

#include <cstddef>
#include <string>
#include <string_view>

namespace wildkin {

// At most `maxShown` bytes of the text (never half a character), then "..."
// when something was cut.
std::string LogSafe(std::string_view text, std::size_t maxShown = 120);

}  // namespace wildkin
