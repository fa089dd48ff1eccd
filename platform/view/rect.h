#pragma once
// An axis-aligned rectangle: a camera viewport (0..1), a widget's screen area
// or an immediate-mode GUI area (pixels, origin top-left there).

#include <glm/glm.hpp>

namespace wildkin {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr glm::vec2 position() const { return {x, y}; }
  constexpr glm::vec2 size() const { return {width, height}; }
  constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open on the far edges, so two rects that share an edge never both
  // contain a point on it.
  constexpr bool Contains(const glm::vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  template <class V>
  void Reflect(V& v) {
    v("x", x);
    v("y", y);
    v("width", width);
    v("height", height);
  }
};

}  // namespace wildkin
