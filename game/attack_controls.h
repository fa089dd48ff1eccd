#pragma once
// The chosen animal's attack controller (AttackTriggerC), as the quest
// controller uses it: the intro camera it holds, the magic attack buttons and
// the refill a watched video grants.

namespace wildkin {

class GameObject;

struct AttackControls {
  virtual ~AttackControls() = default;
  // The controller's secondary camera (the quest's intro view), or null.
  virtual GameObject* IntroCamera() const = 0;
  virtual void MagicAttack(int id) = 0;
  virtual void watchVideoReward() = 0;
};

}  // namespace wildkin
