#pragma once
// Paints the game's interface over the world with ImGui's draw lists, in the
// style of a mobile game: every shown Canvas widget at the rectangle content
// gives it, the touch controls, the immediate-mode draw list, the minimap,
// the loading bar, damage pop-ups and health bars over enemies. Reads the
// scene only, and reports what it drew where (tests check the rectangles).

#include <imgui.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/bar_sprites.h"
#include "frontend/render_view.h"
#include "frontend/ui_space.h"
#include "frontend/world_renderer.h"
#include "platform/view/rect.h"

namespace wildkin {

class GameObject;
struct Graphic;
struct Texture;

struct UiFonts {
  ImFont* body = nullptr;   // loaded large; drawn at any size
  ImFont* title = nullptr;
};

struct DrawnWidget {
  const GameObject* object = nullptr;
  std::string path;  // "Canvas/Play"
  Rect window;       // pixels, origin top-left
  bool button = false;
};

struct UiLook {
  float controlOpacity = 0.85f;  // touch controls
  bool showTouchControls = true;
};

class UiPainter {
 public:
  explicit UiPainter(UiFonts fonts) : fonts_(fonts) {}
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // `pointer` is the held pointer in window pixels (for pressed looks), or
  // negative when nothing is held.
  void Paint(ImDrawList& draw, const UiSpace& space, const RenderView& view, const std::vector<WorldLabel>& labels,
             const UiLook& look, ImVec2 pointer);

  const std::vector<DrawnWidget>& drawn() const { return drawn_; }
  const DrawnWidget* FindDrawn(const std::string& path) const;

  // Text with a dark outline, as everything over the world is written.
  void OutlinedText(ImDrawList& draw, float size, ImVec2 at, ImU32 color, const std::string& text,
                    bool title = false) const;
  ImVec2 TextSize(float size, const std::string& text, bool title = false) const;
  // Text without an outline, for light cards.
  void PlainText(ImDrawList& draw, float size, ImVec2 at, ImU32 color, const std::string& text) const;

 private:
  void PaintWorldOverlays(ImDrawList& draw, const UiSpace& space, const RenderView& view,
                          const std::vector<WorldLabel>& labels);
  void PaintCanvases(ImDrawList& draw, const UiSpace& space, ImVec2 pointer);
  void PaintGraphic(ImDrawList& draw, const UiSpace& space, Graphic& g, ImVec2 pointer);
  void PaintTouchControls(ImDrawList& draw, const UiSpace& space, const UiLook& look);
  void PaintGuiList(ImDrawList& draw, const UiSpace& space);
  void PaintMinimap(ImDrawList& draw, const UiSpace& space);
  void PaintLoading(ImDrawList& draw, const UiSpace& space);
  ImTextureID TextureFor(const Texture& texture);

  UiFonts fonts_;
  std::vector<DrawnWidget> drawn_;
  std::map<const Texture*, unsigned> textures_;
  BarSprites barSprites_;
  std::vector<BarSprites::Bar> healthBars_;  // this frame's
};

// Rounded card with a soft shadow: the look of every panel and button.
void DrawCard(ImDrawList& draw, ImVec2 min, ImVec2 max, ImU32 fill, float radius, float shadow);
ImU32 Rgba(unsigned rgb, float alpha = 1.0f);

}  // namespace wildkin
