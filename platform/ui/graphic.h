#pragma once
// Base of the visible widgets (Text, Image). A widget sits at its object's
// world position read as screen pixels (origin bottom-left, the widget's
// centre) with a size in pixels; there is no anchored layout.

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/view/color.h"
#include "platform/view/rect.h"

namespace wildkin {

struct Canvas;

struct Graphic : Component {
  Color color = Color::white;
  bool raycastTarget = true;       // takes taps (see EventSystem)
  glm::vec2 size{100.0f, 100.0f};  // pixels, scaled by the transform's scale

  // Enabled on an active object.
  bool IsShown() const;
  // The nearest canvas at or above this object, or null.
  Canvas* canvas() const;
  // Pixels, origin bottom-left.
  Rect screenRect() const;
  bool ContainsScreenPoint(const glm::vec2& point) const { return screenRect().Contains(point); }

  template <class V>
  void Reflect(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("size", size);
  }
};

}  // namespace wildkin
