#pragma once
// Runs the frame's immediate-mode GUI pass: before OnGUI it clears the draw
// list and GUI::color, and notes where a press began so GUI::Button can tell
// a tap that started and ended on it. The list then stays for the front end
// until the next frame's pass.

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/ui/draw_list.h"

namespace wildkin {

class GuiSystem final : public EngineSystem {
 public:
  GuiSystem();
  ~GuiSystem() override;
  GuiSystem(const GuiSystem&) = delete;
  GuiSystem& operator=(const GuiSystem&) = delete;

  static GuiSystem* Current() { return current_; }
  static GuiSystem& Ensure();

  void BeforeGUI() override;

  DrawList& drawList() { return drawList_; }
  // Where the pointer went down last (pixels, origin bottom-left).
  const glm::vec2& pressPosition() const { return pressPosition_; }

 private:
  static inline GuiSystem* current_ = nullptr;
  DrawList drawList_;
  glm::vec2 pressPosition_{-1.0e9f};
};

}  // namespace wildkin
