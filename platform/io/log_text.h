#pragma once
// Outside input (keys, names, links) as a log line may show it: cut short and
// with control characters replaced, so it cannot flood the log or forge lines.

#include <cstddef>
#include <string>
#include <string_view>

namespace wildkin {

std::string LogSafe(std::string_view text, std::size_t maxShown = 120);

}  // namespace wildkin
