#pragma once
// Reading numbers out of the feed's and the device's texts.

#include <optional>
#include <string_view>

namespace wildkin {

// The whole of `text` as a decimal integer: blanks around it and one sign
// allowed, nothing else; nullopt otherwise or when it does not fit an int.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace wildkin
