#pragma once
// One finger on the screen as the game sees it in a frame.

#include <glm/glm.hpp>

namespace wildkin {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;  // quick taps at the same spot count up
};

}  // namespace wildkin
