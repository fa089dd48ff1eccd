#pragma once
// The level label and health slider over an enemy or ally. At start it gives
// the character a random level that raises its health and attack.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wildkin {

class HealthBar1 : public Component {
 public:
  Ref<Text> LevelText;
  Ref<Image> _healthSlider;
  int _currentHealth = 0;
  float _maxHealth = 0.0f;
  // Levels are drawn from 1 to MaxLevel - 1 (1 when MaxLevel is 1 or less).
  int MaxLevel = 1;
  int level = 0;

  // Health each level adds to the character's maximum.
  static constexpr int kHealthPerLevel = 10;

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("LevelText", LevelText);
    v("_healthSlider", _healthSlider);
    v("_currentHealth", _currentHealth);
    v("_maxHealth", _maxHealth);
    v("MaxLevel", MaxLevel);
    v("level", level);
  }
};

}  // namespace wildkin
