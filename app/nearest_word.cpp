#include "app/nearest_word.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace wildkin::app {
namespace {

// Levenshtein distance, case-insensitive (a typed capital is still a typo).
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), size_t{0});
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      const size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = row[j];
      row[j] = next;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates) {
  const std::string* best = nullptr;
  size_t bestDistance = 0;
  for (const std::string& candidate : candidates) {
    const size_t distance = EditDistance(word, candidate);
    if (!best || distance < bestDistance) {
      best = &candidate;
      bestDistance = distance;
    }
  }
  // Up to a third of the longer word may be wrong (two letters of a short
  // one), and always less than half of it; beyond that the "nearest" word is
  // a guess, not a hint ("-x" is not a typo of "-h").
  const size_t longest = std::max(word.size(), best ? best->size() : 0);
  const size_t allowed = std::max<size_t>(2, longest / 3);
  if (!best || bestDistance > allowed || bestDistance * 2 >= longest) return {};
  return *best;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
  const std::string nearest = NearestWord(word, candidates);
  return nearest.empty() ? std::string() : "; did you mean '" + nearest + "'?";
}

}  // namespace wildkin::app
