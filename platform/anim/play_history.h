#pragma once
// The play histories of the animation components keep their latest records
// only: a component that cross-fades every frame (the AI does) would
// otherwise grow them for as long as the scene runs.

#include <cstddef>
#include <utility>
#include <vector>

namespace wildkin::anim_detail {

inline constexpr std::size_t kPlayHistoryKept = 256;

// Appends; once twice the kept number piled up, the older half goes, so an
// append stays cheap and readers always see at least the latest
// kPlayHistoryKept records.
template <class Record>
void AppendRecent(std::vector<Record>& history, Record record) {
  if (history.size() >= 2 * kPlayHistoryKept)
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(kPlayHistoryKept));
  history.push_back(std::move(record));
}

}  // namespace wildkin::anim_detail
