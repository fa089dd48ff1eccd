/*
 * Copies the player's status into the canvas by two routes. Update follows health and mana frame
 * by frame, easing the health bar and rewriting a text when its numbers or content have changed;
 * UpdateExp sets level and experience when it is called. Both get the component through Status,
 * which caches it in stat.
 */
#include "player/health_bar_canvas_c.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "platform/content/component_registry.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/kit/status_c.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/player_status.h"

namespace wildkin {

namespace {

float Ratio(float value, float max) { return max > 0.0f ? value / max : 0.0f; }

void ShowParent(const Component& widget) {
  if (Transform* parent = widget.transform().parent()) parent->gameObject().SetActive(true);
}

}  // namespace

// Looks the component up again while stat is empty, so one added later is still found. The warning
// is given once, because Update comes here every frame.
StatusC* HealthBarCanvasC::Status() {
  if (!stat && player) stat = player->GetComponent<StatusC>();
  if (!stat && !reportedNoStatus_) {
    Log::Warningf("HealthBarCanvasC: '{}' has no status component", player ? player->name() : std::string("(none)"));
    reportedNoStatus_ = true;
  }
  return stat.get();
}

void HealthBarCanvasC::Start() {
  if (!player) player = &gameObject();
  stat = player->GetComponent<StatusC>();
  if (playerIcon) playerIcon->gameObject().SetActive(true);
  if (LevelNo)
    ShowParent(*LevelNo);
  else
    Log::Warning("HealthBarCanvasC: Please assign LevelNo");
  if (expBar) ShowParent(*expBar);
  if (PlayerStatus::ins)
    PlayerStatus::ins->setStatus(false);
  else
    Log::Warning("HealthBarCanvasC: no player meters in the scene to load the statistics");
}

void HealthBarCanvasC::Update() {
  if (!player) return;
  StatusC* s = Status();
  if (!s) return;
  maxHp = s->maxHealth;
  hp = static_cast<float>(s->health);
  maxMp = s->maxMana;
  mp = s->mana;

  if (hpBar) {
    // The fill moves at one full bar per second, so 1.0 to 0.4 takes 0.6 s; min and max stop it
    // exactly at the target.
    const float target = Ratio(hp, static_cast<float>(maxHp));
    const float fill = hpBar->fillAmount();
    if (fill < target)
      hpBar->SetFillAmount(std::min(fill + Time::unscaledDeltaTime, target));
    else if (fill > target)
      hpBar->SetFillAmount(std::max(fill - Time::unscaledDeltaTime, target));
  }
  if (mpBar && mpBar->fillAmount() <= 1.0f) mpBar->SetFillAmount(Ratio(mp, static_cast<float>(maxMp)));
  if (hpText)
    hpShown_.Show(*hpText, std::bit_cast<int32_t>(hp), maxHp, [&] { return fmt::format("{}/{}", hp, maxHp); });
  if (mpText) {
    // Rounded down before the comparison, so mana going from 37.2 to 37.9 keeps its text and is
    // not formatted again.
    const auto whole = static_cast<long long>(std::floor(mp));
    mpShown_.Show(*mpText, whole, maxMp, [&] { return fmt::format("{}/{}", whole, maxMp); });
  }
}

template <class Format>
void HealthBarCanvasC::ShownPair::Show(Text& text, int64_t valueBits, int maxValue, Format&& format) {
  // Formatting is a function of the two numbers, so with the same numbers a
  // text still holding this line would be given the same line again.
  if (written && valueBits == value && maxValue == max && text.text == shown) return;
  text.text = format();
  shown = text.text;
  value = valueBits;
  max = maxValue;
  // Without this flag a first 0/0 on an empty text would match the initial zeros and stay blank.
  written = true;
}

void HealthBarCanvasC::UpdateExp() {
  // The same fallback as in Start, so a call that comes before Start works as well.
  if (!player) player = &gameObject();
  StatusC* s = Status();
  if (!s) return;
  Level = s->level;
  if (LevelNo) LevelNo->text = fmt::format("{}", Level);
  if (expBar) expBar->SetFillAmount(Ratio(static_cast<float>(s->exp), static_cast<float>(s->maxExp)));
  if (expText) expText->text = fmt::format("{}/{}", s->exp, s->maxExp);
}

WILDKIN_REGISTER_COMPONENT(HealthBarCanvasC);

}  // namespace wildkin
