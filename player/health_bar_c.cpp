/*
 * Redraws the player's bars and values on each GUI pass straight from the status component, so a
 * changed value needs no notice. Awake finds the player and sets the label width that OnGUI uses.
 */
#include "player/health_bar_c.h"

#include <fmt/format.h>

#include "platform/content/component_registry.h"
#include "platform/kit/status_c.h"
#include "platform/ui/gui.h"

namespace wildkin {

namespace {

// Gives 0 for a maximum of 0 or less, which also avoids the division.
float Percent(float value, float max) { return max > 0.0f ? value * 100.0f / max : 0.0f; }

// GUI::color is shared with later drawing, so the tint is put back after the label.
void StyledLabel(const Rect& rect, const std::string& text, const HealthBarTextStyle& style) {
  const Color before = GUI::color;
  GUI::color = style.textColor;
  GUI::Label(rect, text);
  GUI::color = before;
}

}  // namespace

void HealthBarC::Awake() {
  if (!player) player = GameObject::FindWithTag("Player");
  // The width of a full bar, 1.6 * 100 = 160 pixels by default; it replaces whatever hptext held.
  hptext = barMultiply * 100.0f;
}

void HealthBarC::OnGUI() {
  if (!player) return;
  const StatusC* s = player->GetComponent<StatusC>();
  if (!s) return;

  // The frame goes first, so the bars are painted over it. At 1.6 pixels per percent, health 30 of
  // 40 is 75% and 120 pixels wide.
  GUI::DrawTexture(Rect(maxHpBarPosition.x, maxHpBarPosition.y, maxHpBarWidth, maxHpBarHeigh), maxHpBar);
  GUI::DrawTexture(Rect(hpBarPosition.x, hpBarPosition.y,
                        barMultiply * Percent(static_cast<float>(s->health), static_cast<float>(s->maxHealth)),
                        barHeight),
                   hpBar);
  GUI::DrawTexture(Rect(mpBarPosition.x, mpBarPosition.y,
                        Percent(s->mana, static_cast<float>(s->maxMana)) * barMultiply, barHeight),
                   mpBar);
  GUI::DrawTexture(Rect(expBarPosition.x, expBarPosition.y,
                        barMultiply * Percent(static_cast<float>(s->exp), static_cast<float>(s->maxExp)),
                        expBarHeight),
                   expBar);
  StyledLabel(Rect(levelPosition.x, levelPosition.y, 50.0f, 50.0f), fmt::format("{}", s->level), textStyle);
  StyledLabel(Rect(hpBarPosition.x, hpBarPosition.y, hptext, barHeight), fmt::format("{}/{}", s->health, s->maxHealth),
              hpTextStyle);
  StyledLabel(Rect(mpBarPosition.x, mpBarPosition.y, hptext, barHeight), fmt::format("{}/{}", s->mana, s->maxMana),
              hpTextStyle);
}

WILDKIN_REGISTER_COMPONENT(HealthBarC);

}  // namespace wildkin
