/*
 * Draws a random level once at start, raises the character's health and sets its attack by it,
 * then eases the slider towards the current health while the character is hurt.
 */
#include "player/health_bar1.h"

#include <glm/glm.hpp>

#include <fmt/format.h>

#include "platform/content/component_registry.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/kit/status_c.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wildkin {

void HealthBar1::Start() {
  // The upper end is left out, so MaxLevel 5 gives levels 1 to 4.
  level = Random::Range(1, MaxLevel);
  if (LevelText) LevelText->text = fmt::format("{}", level);
  auto* s = GetComponent<StatusC>();
  if (!s) {
    Log::Warningf("HealthBar1: '{}' has no status component", gameObject().name());
    return;
  }
  s->level = level;
  // The level adds to the maximum health but replaces the attack: a maximum of 50 at level 3
  // becomes 80, with attack 3.
  s->maxHealth += level * kHealthPerLevel;
  s->health = s->maxHealth;
  s->atk = level;
  _currentHealth = s->health;
  _maxHealth = static_cast<float>(s->maxHealth);
}

void HealthBar1::Update() {
  const auto* s = GetComponent<StatusC>();
  if (!s || s->health >= s->maxHealth) return;
  _currentHealth = s->health;
  if (_healthSlider && _maxHealth > 0.0f) {
    const float target = static_cast<float>(_currentHealth) / _maxHealth;
    // Closes part of the remaining gap per frame; with a fixed step of 0.02 s that is 0.02 * 2.5 =
    // 5%.
    _healthSlider->SetFillAmount(glm::mix(_healthSlider->fillAmount(), target, Time::fixedDeltaTime * 2.5f));
  }
}

WILDKIN_REGISTER_COMPONENT(HealthBar1);

}  // namespace wildkin
