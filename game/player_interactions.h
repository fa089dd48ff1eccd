#pragma once
// What the quest controller asks of the chosen animal's interactions
// (GamePlay): the meals, drinks and calls behind the on-screen buttons, and
// the action buttons and level-up effect it hides. The quest controller sits
// below player/, so it reaches them through this face.

#include "platform/engine/routine.h"

namespace wildkin {

struct PlayerInteractions {
  virtual ~PlayerInteractions() = default;
  virtual void StartEating(bool end) = 0;
  virtual Routine StartDrinking() = 0;
  virtual void CallYourClan() = 0;
  virtual void CallYourPet() = 0;
  // True while a meal or a drink is under way.
  virtual bool InAction() const = 0;
  virtual void HideActionButtons() = 0;
  // Hides the level-up effect if it is still shown.
  virtual void HideLevelUpEffect() = 0;
};

}  // namespace wildkin
