#pragma once
// Immediate-mode drawing for OnGUI: each call adds a record to the frame's
// DrawList. Rects are pixels with the origin at the top-left of the screen.

#include <memory>
#include <string_view>

#include "platform/view/color.h"
#include "platform/view/rect.h"

namespace wildkin {

struct Texture;

struct GUI {
  // Tint of what is drawn next; back to white at every frame's GUI pass.
  static inline Color color = Color::white;
  // When false, buttons are drawn but cannot be pressed.
  static inline bool enabled = true;

  // Nothing is drawn for a null texture.
  static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture);
  static void Label(const Rect& position, std::string_view text);
  static void Box(const Rect& position, std::string_view text);
  // True in the frame a tap ends inside the rect after beginning inside it.
  static bool Button(const Rect& position, std::string_view text);

  // Screen pixels (origin bottom-left) to GUI pixels (origin top-left) and back.
  static glm::vec2 ScreenToGUIPoint(const glm::vec2& screenPoint);
  static glm::vec2 GUIToScreenPoint(const glm::vec2& guiPoint);
};

}  // namespace wildkin
