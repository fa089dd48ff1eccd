#pragma once
// Animation driver for player animals whose model runs a state-machine
// animator: turns the movement axes into animator parameters, toggles running
// and spends / restores mana as running stamina. The attack controller plays
// its attack states through AttackAnimation.

#include <string>

#include "platform/anim/animator.h"
#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"

namespace wildkin {

class CharacterController;
class StatusC;

class PlayerMecanimAnimationC : public Component {
 public:
  // Stamina rules: mana spent per second while running forward, regained per
  // second otherwise, and the level below which running stops by itself.
  static constexpr float kRunManaCost = 3.0f;
  static constexpr float kManaRegen = 6.0f;
  static constexpr float kMinRunMana = 5.0f;

  Ref<Animator> animator;  // found on mainModel when unset
  std::string moveHorizontalState = "horizontal";
  std::string moveVerticalState = "vertical";
  std::string jumpState = "jump";
  std::string hurtState = "hurt";

  // Running mode, shared by every driver of this kind.
  static inline EngineOwned<bool> isRunning = false;

  // Clears the jump flag and plays the state at once.
  void AttackAnimation(std::string name);
  void PlayAnim(std::string name);
  // Sets the animator integer "weaponType" and plays the idle state.
  void SetWeaponType(int value, std::string idle);
  void RunOrWalk();

  void Start() override;
  void Update() override;

  GameObject* player() const { return player_.get(); }
  GameObject* mainModel() const { return mainModel_.get(); }
  bool attacking() const { return attacking_; }
  bool flinch() const { return flinch_; }

  template <class V>
  void Reflect(V& v) {
    v("animator", animator);
    v("moveHorizontalState", moveHorizontalState);
    v("moveVerticalState", moveVerticalState);
    v("jumpState", jumpState);
    v("hurtState", hurtState);
  }

  static void Methods(MethodTable& m) {
    m.Add("AttackAnimation", &PlayerMecanimAnimationC::AttackAnimation)
        .Add("PlayAnim", &PlayerMecanimAnimationC::PlayAnim)
        .Add("RunOrWalk", &PlayerMecanimAnimationC::RunOrWalk);
  }

 private:
  void Stamina();

  Ref<GameObject> player_;
  Ref<GameObject> mainModel_;
  Ref<CharacterController> controller_;
  bool attacking_ = false;
  bool flinch_ = false;
  Ref<StatusC> Stats_;
};

}  // namespace wildkin
