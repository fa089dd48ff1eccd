/*
 * Resets the draw list, tint and enabled flag ahead of each GUI pass.
 */
#include "platform/ui/gui_system.h"

#include "platform/input/input.h"
#include "platform/ui/gui.h"

namespace wildkin {

GuiSystem::GuiSystem() { current_ = this; }

GuiSystem::~GuiSystem() {
  if (current_ == this) current_ = nullptr;
}

GuiSystem& GuiSystem::Ensure() { return Engine::Current().System<GuiSystem>(); }

void GuiSystem::BeforeGUI() {
  drawList_.Clear();
  GUI::color = Color::white;
  GUI::enabled = true;
  // Keeps its value until the next press, because GUI::Button reads it in the frame of the
  // release.
  if (Input::GetMouseButtonDown(0)) pressPosition_ = glm::vec2(Input::mousePosition());
}

}  // namespace wildkin
