#pragma once
// The player's health, mana and experience bars drawn in immediate mode
// (over the scene, without a canvas), with the level and the raw values.

#include <glm/glm.hpp>

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/net/texture.h"
#include "platform/ui/text.h"
#include "platform/view/color.h"

namespace wildkin {

// How a label of the bars is written. Immediate-mode labels take only a
// tint, so the colour is what shows; size and style are for the front end.
struct HealthBarTextStyle {
  Color textColor = Color::white;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;

  template <class V>
  void Reflect(V& v) {
    v("textColor", textColor);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("alignment", alignment);
  }
};

class HealthBarC : public Component {
 public:
  std::shared_ptr<Texture> maxHpBar;  // the frame around the bars
  std::shared_ptr<Texture> hpBar;
  std::shared_ptr<Texture> mpBar;
  std::shared_ptr<Texture> expBar;
  glm::vec2 maxHpBarPosition{20.0f, 20.0f};
  glm::vec2 hpBarPosition{152.0f, 48.0f};
  glm::vec2 mpBarPosition{152.0f, 71.0f};
  glm::vec2 expBarPosition{152.0f, 94.0f};
  glm::vec2 levelPosition{24.0f, 86.0f};
  float maxHpBarWidth = 310.0f;
  float maxHpBarHeigh = 115.0f;
  float barHeight = 19.0f;
  float expBarHeight = 8.0f;
  HealthBarTextStyle textStyle;
  HealthBarTextStyle hpTextStyle;
  float barMultiply = 1.6f;  // pixels per percent
  Ref<GameObject> player;    // the object tagged "Player" when unset
  float hptext = 100.0f;     // width of the value labels

  void Awake() override;
  void OnGUI() override;

  template <class V>
  void Reflect(V& v) {
    v("maxHpBar", maxHpBar);
    v("hpBar", hpBar);
    v("mpBar", mpBar);
    v("expBar", expBar);
    v("maxHpBarPosition", maxHpBarPosition);
    v("hpBarPosition", hpBarPosition);
    v("mpBarPosition", mpBarPosition);
    v("expBarPosition", expBarPosition);
    v("levelPosition", levelPosition);
    v("maxHpBarWidth", maxHpBarWidth);
    v("maxHpBarHeigh", maxHpBarHeigh);
    v("barHeight", barHeight);
    v("expBarHeight", expBarHeight);
    v("textStyle", textStyle);
    v("hpTextStyle", hpTextStyle);
    v("barMultiply", barMultiply);
    v("player", player);
    v("hptext", hptext);
  }
};

}  // namespace wildkin
