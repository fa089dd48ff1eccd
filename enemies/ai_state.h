#pragma once
// The enemy AI's chase state: what an enemy or wild creature is doing about
// its target this frame.

#include <array>

#include "platform/engine/enum_names.h"

namespace wildkin {

enum class AIState { Moving = 0, Pausing = 1, Idle = 2, Patrol = 3 };

constexpr auto EnumNames(AIState) {
  return std::array{EnumName{0, "Moving"}, EnumName{1, "Pausing"}, EnumName{2, "Idle"}, EnumName{3, "Patrol"}};
}

}  // namespace wildkin
