#pragma once
// What the immediate-mode GUI drew this frame, in call order: the front end
// paints it over everything, tests read it back.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/color.h"
#include "platform/view/rect.h"

namespace wildkin {

struct Texture;

enum class DrawCommandType { Texture, Label, Box, Button };

struct DrawCommand {
  DrawCommandType type = DrawCommandType::Label;
  Rect rect;  // pixels, origin top-left
  std::shared_ptr<Texture> texture;
  std::string text;
  Color color = Color::white;  // GUI::color at the call
};

class DrawList {
 public:
  // The running engine's list (see GuiSystem).
  static DrawList& Current();

  void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
  void Clear() { commands_.clear(); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  size_t size() const { return commands_.size(); }
  bool empty() const { return commands_.empty(); }
  // The first label, box or button showing exactly this text, or null.
  const DrawCommand* FindText(std::string_view text) const;

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace wildkin
