#pragma once
// The interface's units. Content places widgets in screen units of a
// 1080-unit-high screen (origin bottom-left), as the game reads Screen; the
// window shows them scaled with its height, so a layout keeps its proportions
// at any size and the anchored controls keep their corners at any width.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

#include "platform/view/rect.h"

namespace wildkin {

struct UiSpace {
  static constexpr float kReferenceHeight = 1080.0f;

  int windowWidth = 1280;  // drawable pixels
  int windowHeight = 720;

  float scale() const { return static_cast<float>(windowHeight) / kReferenceHeight; }
  // Screen::width / Screen::height the game sees for this window.
  int screenWidth() const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) / scale())));
  }
  int screenHeight() const { return static_cast<int>(kReferenceHeight); }

  // Screen units (origin bottom-left) <-> window pixels (origin top-left).
  glm::vec2 ToWindow(const glm::vec2& screen) const {
    return {screen.x * scale(), static_cast<float>(windowHeight) - screen.y * scale()};
  }
  glm::vec2 ToScreen(const glm::vec2& window) const {
    return {window.x / scale(), (static_cast<float>(windowHeight) - window.y) / scale()};
  }
  // A screen rect (origin bottom-left) as a window rect (origin top-left).
  Rect ToWindow(const Rect& screen) const {
    const glm::vec2 topLeft = ToWindow(glm::vec2(screen.x, screen.y + screen.height));
    return {topLeft.x, topLeft.y, screen.width * scale(), screen.height * scale()};
  }
  // GUI rects (origin top-left, screen units) as window rects.
  Rect GuiToWindow(const Rect& gui) const {
    return {gui.x * scale(), gui.y * scale(), gui.width * scale(), gui.height * scale()};
  }
};

}  // namespace wildkin
