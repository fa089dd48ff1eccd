#pragma once
// The root of a screen overlay. Widgets below it are drawn over the scene in
// hierarchy order (later siblings on top); canvases stack by sortingOrder.

#include <array>
#include <vector>

#include "platform/engine/enum_names.h"
#include "platform/engine/component.h"

namespace wildkin {

struct Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
constexpr auto EnumNames(RenderMode) {
  return std::array{EnumName{0, "ScreenSpaceOverlay"}, EnumName{1, "ScreenSpaceCamera"}, EnumName{2, "WorldSpace"}};
}

struct Canvas : Component {
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // The shown widgets below this canvas in drawing order (nothing when the
  // canvas itself is disabled or inactive).
  void CollectShown(std::vector<Graphic*>& out) const;
  // Active, enabled canvases that have no canvas above them, lowest
  // sortingOrder first (drawn first).
  static std::vector<Canvas*> RootCanvasesInDrawOrder();

  template <class V>
  void Reflect(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
  }
};

}  // namespace wildkin
