#include "platform/ui/draw_list.h"

#include "platform/engine/engine.h"
#include "platform/ui/gui_system.h"

namespace wildkin {

DrawList& DrawList::Current() {
  if (!Engine::HasCurrent()) {
    // Drawing with no engine goes nowhere the front end reads.
    static DrawList detached;
    detached.Clear();
    return detached;
  }
  return GuiSystem::Ensure().drawList();
}

const DrawCommand* DrawList::FindText(std::string_view text) const {
  for (const DrawCommand& c : commands_)
    if (c.type != DrawCommandType::Texture && c.text == text) return &c;
  return nullptr;
}

}  // namespace wildkin
