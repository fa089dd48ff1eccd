/*
 * Keeps the hunger and thirst meters, shows them on two bars and reports failure to the quest
 * manager. setStatus loads the saved statistics and meter sizes, and can refill the meters. Update
 * then eases the bars toward the meters, tests for an empty one and drains both. UpgradeStatus
 * writes larger sizes to the store and reloads through setStatus, so the store is the link between
 * the two.
 */
#include "player/player_status.h"

#include <glm/glm.hpp>

#include <string>

#include "game/saved_progress.h"
#include "platform/content/component_registry.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/kit/status_c.h"
#include "platform/ui/image.h"
#include "player/health_bar_canvas_c.h"
#include "story/quest_manager.h"

namespace wildkin {

namespace {

// The size a fresh installation starts with.
constexpr int kDefaultMeterSize = 30;

// Bars ease toward their meters by a fixed share per frame, not per second.
float BarEase() { return Time::fixedDeltaTime * 2.5f; }

// A size of 0 or less gives 0 instead of a division by zero; 15 of 30 gives 0.5.
float MeterRatio(float current, int size) { return size > 0 ? current / static_cast<float>(size) : 0.0f; }

// A meter size below 1 can only come from an altered store; it would empty
// the bar at once and fail the quest on the first frame.
int SafeMeterSize(int stored, const std::string& key) {
  // Only the value in use is replaced; the store keeps what it held.
  if (stored >= 1) return stored;
  Log::Warningf("PlayerStatus: stored {} is {}; using {}", key, stored, kDefaultMeterSize);
  return kDefaultMeterSize;
}

}  // namespace

void PlayerStatus::Awake() { ins = this; }

void PlayerStatus::Start() {
  Stats = GetComponent<StatusC>();
  if (Stats)
    Stats->characterId = Player;
  else
    Log::Warningf("PlayerStatus: '{}' has no status component", gameObject().name());
  // The manager may not be registered yet, so ChosenAnimal and setStatus look it up again when QM
  // is unset.
  QM = QuestManager::ins;
  if (!EatStatusBar || !DrinkStatusBar) {
    Log::Warningf("PlayerStatus: Please assign {} on '{}'", !EatStatusBar ? "EatStatusBar" : "DrinkStatusBar",
                  gameObject().name());
  }
}

// Never returns null, which lets Update dereference the result directly. The missing-record
// warning is logged once per component, since this runs every frame.
const GameObject* PlayerStatus::ChosenAnimal() {
  if (!QM) QM = QuestManager::ins;
  if (!QM) return &gameObject();
  if (const GameObject* animal = QM->PlayerObject()) return animal;
  if (!reportedBadRecord_) {
    Log::Warningf("PlayerStatus: the quest controller has no animal object for animal index {}", QM->C_Player);
    reportedBadRecord_ = true;
  }
  return &gameObject();
}

// Needs a non-null QM; Update tests that first in the same condition.
bool PlayerStatus::FailurePanelsShown() const {
  return (QM->FailurePanel && QM->FailurePanel->activeSelf()) || (QM->RevivePanel && QM->RevivePanel->activeSelf());
}

// The bars are not touched here and climb over the following frames. Update eases before it tests,
// so a bar at 0 is already above 0 when checked.
void PlayerStatus::RefillMeters() {
  CurrentEatStatus = static_cast<float>(EatStatus);
  CurrentDrinkStatus = static_cast<float>(DrinkStatus);
}

void PlayerStatus::Update() {
  const GameObject* animal = ChosenAnimal();
  // An inactive animal pauses the bars, the failure test and the drain together.
  if (!animal->activeInHierarchy()) return;

  const float eatTarget = MeterRatio(CurrentEatStatus, EatStatus);
  const float drinkTarget = MeterRatio(CurrentDrinkStatus, DrinkStatus);
  // Without its bar a meter is judged by its own value.
  float eatFill = eatTarget;
  float drinkFill = drinkTarget;
  if (EatStatusBar) {
    // Easing toward exactly 0 would only approach it. The meter may go negative, which pulls the
    // fill across: with a share of 0.05, a fill of 0.001 and a target of -0.05, the mix is
    // -0.00155.
    EatStatusBar->SetFillAmount(glm::mix(EatStatusBar->fillAmount(), eatTarget, BarEase()));
    eatFill = EatStatusBar->fillAmount();
  }
  if (DrinkStatusBar) {
    DrinkStatusBar->SetFillAmount(glm::mix(DrinkStatusBar->fillAmount(), drinkTarget, BarEase()));
    drinkFill = DrinkStatusBar->fillAmount();
  }

  // Failure follows the displayed fill, so it comes slightly after the meter itself is empty. The
  // panel test keeps QuestFail from being called again while a panel is open.
  if ((eatFill <= 0.0f || drinkFill <= 0.0f) && QM && !FailurePanelsShown()) {
    QM->QuestFail();
    return;
  }

  // A full meter of 30 lasts 250 seconds for hunger and about 429 for thirst.
  CurrentEatStatus -= kEatDrainPerSecond * Time::deltaTime;
  CurrentDrinkStatus -= kDrinkDrainPerSecond * Time::deltaTime;
}

void PlayerStatus::UpgradeStatus() {
  EatStatus += kMeterGrowthPerLevel;
  DrinkStatus += kMeterGrowthPerLevel;
  // Both sizes must be saved before setStatus, which reads them back from the store and would
  // otherwise undo the growth.
  SavedProgress::SetEatStat(Player, EatStatus);
  SavedProgress::SetDrinkStat(Player, DrinkStatus);
  setStatus(false);
}

void PlayerStatus::setStatus(bool keepMeters) {
  if (!Stats) Stats = GetComponent<StatusC>();
  if (Stats) {
    Stats->maxHealth = SavedProgress::GetHP(Player);
    Stats->maxMana = SavedProgress::GetMP(Player);
    Stats->health = Stats->maxHealth;
    Stats->mana = static_cast<float>(Stats->maxMana);
    Stats->maxExp = SavedProgress::GetMaxExp(Player);
    Stats->exp = SavedProgress::GetExp(Player);
    Stats->level = SavedProgress::GetLevel(Player);
  } else {
    Log::Warningf("PlayerStatus: '{}' has no status component to load animal {} into", gameObject().name(), Player);
  }
  EatStatus = SafeMeterSize(SavedProgress::GetEatStat(Player), SavedProgress::EatStat(Player));
  DrinkStatus = SafeMeterSize(SavedProgress::GetDrinkStat(Player), SavedProgress::DrinkStat(Player));

  if (auto* bars = FindObjectOfType<HealthBarCanvasC>()) bars->UpdateExp();

  if (!QM) QM = QuestManager::ins;
  if (QM && Stats) QM->SetPlayerLevel(Stats->level);

  if (!keepMeters) {
    CurrentEatStatus = static_cast<float>(EatStatus);
    CurrentDrinkStatus = static_cast<float>(DrinkStatus);
  }
  // Sets the fills at once, without easing, so they match the newly loaded sizes.
  RefreshBars();
}

void PlayerStatus::RefreshBars() {
  if (DrinkStatusBar) DrinkStatusBar->SetFillAmount(MeterRatio(CurrentDrinkStatus, DrinkStatus));
  if (EatStatusBar) EatStatusBar->SetFillAmount(MeterRatio(CurrentEatStatus, EatStatus));
}

WILDKIN_REGISTER_COMPONENT(PlayerStatus);

}  // namespace wildkin
