/*
 * Derives a widget's state, canvas and screen rectangle from its object.
 */
#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

namespace wildkin {

bool Graphic::IsShown() const { return isActiveAndEnabled(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Rect Graphic::screenRect() const {
  const glm::vec3 p = transform().position();
  const glm::vec3 s = transform().lossyScale();
  // abs keeps the rectangle positive when mirrored: width 100 at scale -2 gives 200, starting 100
  // left of the centre.
  const float w = size.x * std::abs(s.x);
  const float h = size.y * std::abs(s.y);
  return {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

}  // namespace wildkin
