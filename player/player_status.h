#pragma once
// The player animal's hunger and thirst meters: they drain with game time,
// fail the quest when one runs empty, and grow at each level-up. Also loads
// the animal's saved statistics into its status component.

#include "game/player_meters.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/kit/status_c.h"
#include "platform/ui/image.h"

namespace wildkin {

class QuestManager;

class PlayerStatus : public Component, public PlayerMeters {
 public:
  // Animal index of this animal: suffix of its saved keys and the status
  // component's character id. Must equal the animal's index in the story list.
  int Player = 0;
  // Meter sizes, loaded from the store by setStatus.
  int EatStatus = 30;
  int DrinkStatus = 30;
  Ref<Image> EatStatusBar;
  Ref<Image> DrinkStatusBar;
  // Not clamped below 0: an empty meter keeps draining until the quest fails.
  // Meals and drinks add to these directly; a revive sets them to the sizes.
  float CurrentEatStatus = 0.0f;
  float CurrentDrinkStatus = 0.0f;

  // The player's meters while the animal is in the scene.
  static inline SingleInstance<PlayerStatus> ins;

  // Hunger and thirst lost per second of game time.
  static constexpr float kEatDrainPerSecond = 0.12f;
  static constexpr float kDrinkDrainPerSecond = 0.07f;
  // What a level-up adds to each meter's size.
  static constexpr int kMeterGrowthPerLevel = 10;

  // Loads level, health, mana, experience and meter sizes from the store for
  // this animal; `keepMeters` keeps the current hunger and thirst, otherwise
  // both meters are refilled.
  void setStatus(bool keepMeters);
  // Grows both meters, saves their sizes and reloads the statistics (meters
  // refilled). Called at each level-up.
  void UpgradeStatus();

  void Awake() override;
  void Start() override;
  void Update() override;
  void RefillMeters() override;

  template <class V>
  void Reflect(V& v) {
    v("Player", Player);
    v("EatStatus", EatStatus);
    v("DrinkStatus", DrinkStatus);
    v("EatStatusBar", EatStatusBar);
    v("DrinkStatusBar", DrinkStatusBar);
    v("CurrentEatStatus", CurrentEatStatus);
    v("CurrentDrinkStatus", CurrentDrinkStatus);
  }

  static void Methods(MethodTable& m) {
    m.Add("setStatus", &PlayerStatus::setStatus).Add("UpgradeStatus", &PlayerStatus::UpgradeStatus);
  }

 private:
  // The chosen animal's object as the quest controller knows it; this
  // object when there is no controller or no record for the animal.
  const GameObject* ChosenAnimal();
  bool FailurePanelsShown() const;
  void RefreshBars();

  Ref<StatusC> Stats;
  Ref<QuestManager> QM;
  bool reportedBadRecord_ = false;
};

}  // namespace wildkin
