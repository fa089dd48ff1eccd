/*
 * Records immediate-mode draw calls as commands in the current DrawList, stamped with the tint set
 * at that moment. Button also answers whether it was tapped, comparing the press point kept by
 * GuiSystem with the pointer's position at release.
 */
#include "platform/ui/gui.h"

#include <string>

#include "platform/input/input.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/gui_system.h"
#include "platform/view/screen.h"

namespace wildkin {

namespace {
void Record(DrawCommandType type, const Rect& rect, std::string_view text) {
  DrawCommand c;
  c.type = type;
  c.rect = rect;
  c.text = std::string(text);
  c.color = GUI::color;
  DrawList::Current().Add(std::move(c));
}
}  // namespace

// Flips y about the screen height: at height 600, y 100 becomes 500, and the same formula turns
// 500 back into 100.
glm::vec2 GUI::ScreenToGUIPoint(const glm::vec2& p) { return {p.x, static_cast<float>(Screen::height) - p.y}; }
glm::vec2 GUI::GUIToScreenPoint(const glm::vec2& p) { return {p.x, static_cast<float>(Screen::height) - p.y}; }

void GUI::DrawTexture(const Rect& position, const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  DrawCommand c;
  c.type = DrawCommandType::Texture;
  c.rect = position;
  c.texture = texture;
  c.color = color;
  DrawList::Current().Add(std::move(c));
}

void GUI::Label(const Rect& position, std::string_view text) { Record(DrawCommandType::Label, position, text); }

void GUI::Box(const Rect& position, std::string_view text) { Record(DrawCommandType::Box, position, text); }

bool GUI::Button(const Rect& position, std::string_view text) {
  Record(DrawCommandType::Button, position, text);
  // Tested after recording, so a disabled button is still drawn.
  if (!enabled || !Input::GetMouseButtonUp(0)) return false;
  const GuiSystem* gui = GuiSystem::Current();
  if (!gui) return false;
  // Both points have a bottom-left origin and the rectangle a top-left one, so they are converted
  // before the test.
  const glm::vec2 pressedAt = ScreenToGUIPoint(gui->pressPosition());
  const glm::vec2 releasedAt = ScreenToGUIPoint(glm::vec2(Input::mousePosition()));
  return position.Contains(pressedAt) && position.Contains(releasedAt);
}

}  // namespace wildkin
