#pragma once
// A sprite on a canvas; Filled images show only fillAmount of it (bars,
// cooldown dials).

#include <array>
#include <memory>

#include "platform/engine/enum_names.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace wildkin {

struct Image : Graphic {
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1 (a value that is not a number counts as 0).
  void SetFillAmount(float amount);

  template <class V>
  void Reflect(V& v) {
    Graphic::Reflect(v);
    v("sprite", sprite);
    v("type", type);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise);
    v("preserveAspect", preserveAspect);
    float amount = fillAmount_;
    v("fillAmount", amount);
    SetFillAmount(amount);
  }

 private:
  float fillAmount_ = 1.0f;
};

constexpr auto EnumNames(Image::Type) {
  return std::array{EnumName{0, "Simple"}, EnumName{1, "Sliced"}, EnumName{2, "Tiled"}, EnumName{3, "Filled"}};
}
constexpr auto EnumNames(Image::FillMethod) {
  return std::array{EnumName{0, "Horizontal"}, EnumName{1, "Vertical"}, EnumName{2, "Radial90"},
                    EnumName{3, "Radial180"}, EnumName{4, "Radial360"}};
}

}  // namespace wildkin
