#pragma once
// Content mistakes an animation component meets every frame (a clip or
// state name it lacks, a parameter of the wrong kind) are logged once per
// component and message, not once per call.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/log.h"

namespace wildkin::anim_detail {

template <class... Args>
void WarnOnce(std::vector<std::string>& said, fmt::format_string<Args...> format, Args&&... args) {
  std::string line = fmt::format(format, std::forward<Args>(args)...);
  if (std::find(said.begin(), said.end(), line) != said.end()) return;
  Log::Warning(line);
  said.push_back(std::move(line));
}

}  // namespace wildkin::anim_detail
