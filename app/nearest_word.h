#pragma once
// The nearest of a few known words to a mistyped one, for "did you mean"
// hints on the command line.

#include <string>
#include <string_view>
#include <vector>

namespace wildkin::app {

// The candidate with the fewest single-letter edits from `word` (ties: the
// first listed), or empty when even that one is too far to be a typo.
std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates);

// "; did you mean 'X'?" for the nearest candidate, or empty.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

}  // namespace wildkin::app
