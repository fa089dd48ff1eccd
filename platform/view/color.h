/*
 * Holds a colour as four floats and scales, tints or blends it channel by channel, alpha included.
 * The products do not clamp, so a factor above 1 can push a channel out of 0..1; Lerp limits just
 * its blend factor. The named colours are declared inside the struct and defined below it, because
 * Color is still incomplete within its own body.
 */
#pragma once
// An RGBA colour with 0..1 channels, as widgets, sprites and GUI tint use it.

#include <glm/glm.hpp>

namespace wildkin {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr glm::vec4 vec4() const { return {r, g, b, a}; }

  static Color Lerp(const Color& from, const Color& to, float t);

  friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color gray;
  static const Color clear;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

inline Color Color::Lerp(const Color& from, const Color& to, float t) {
  const float k = glm::clamp(t, 0.0f, 1.0f);
  return Color(glm::mix(from.vec4(), to.vec4(), k));
}

}  // namespace wildkin
