/*
 * Feeds a state-machine animator from the input axes and uses mana as running stamina. Start
 * resolves the model, animator, controller and status component. Each Update copies the cast and
 * flinch flags from the attack controller, then handles movement, the run toggle, jumping and
 * stamina unless one of the blocking flags is set. The running mode is static and shared between
 * instances.
 */
#include "player/player_mecanim_animation_c.h"

#include "game/global_condition_c.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "player/attack_trigger_c.h"

namespace wildkin {

namespace {
AttackTriggerC* AttackControllerOf(const Component& c) {
  if (auto* own = c.GetComponent<AttackTriggerC>()) return own;
  return AttackTriggerC::ins.get();
}
}  // namespace

void PlayerMecanimAnimationC::Start() {
  if (!player_) player_ = &gameObject();
  AttackTriggerC* atk = AttackControllerOf(*this);
  // A model already stored is kept; the animator and the status component are both looked up from
  // it, so this comes first.
  if (!mainModel_) mainModel_ = (atk && atk->mainModel) ? atk->mainModel.get() : &gameObject();
  if (!animator) animator = mainModel_->GetComponentInChildren<Animator>(true);
  if (!animator) Log::Warningf("PlayerMecanimAnimationC: '{}' has no animator on its main model", name());
  controller_ = player_->GetComponent<CharacterController>();
  if (atk) atk->useMecanim = true;
  // The flag is static and would otherwise carry over from an earlier driver.
  isRunning = false;
  Stats_ = mainModel_->GetComponent<StatusC>();
}

void PlayerMecanimAnimationC::Update() {
  if (AttackTriggerC* atk = AttackControllerOf(*this)) {
    attacking_ = atk->isCasting;
    flinch_ = atk->flinch;
  }
  // Written before the early return below, so the animator sees a flinch begin and end even while
  // the rest is blocked.
  if (animator) animator->SetBool(hurtState, flinch_);

  // Returning here also skips Stamina, so mana is neither spent nor regained by this driver during
  // a cast, flinch or freeze.
  if (attacking_ || flinch_ || GlobalConditionC::freezeAll || GlobalConditionC::freezePlayer) return;

  if (animator && controller_ && controller_->isGrounded()) {
    animator->SetFloat(moveHorizontalState, Input::GetAxis("Horizontal"));
    animator->SetFloat(moveVerticalState, Input::GetAxis("Vertical"));
  }
  if (Input::GetKeyDown(KeyCode::R)) RunOrWalk();
  if (animator && Input::GetAxis("Jump") != 0.0f) animator->Play(jumpState);

  Stamina();
}

void PlayerMecanimAnimationC::Stamina() {
  StatusC* stats = Stats_.get();
  if (!stats) return;
  // Mana is also the magic pool: running forward spends it, anything else refills it.
  if (isRunning && Input::GetAxis("Vertical") > 0.0f) {
    stats->mana -= kRunManaCost * Time::deltaTime;
    // With mana 5.01 and a 0.02 s frame, the cost is 0.06, leaving 4.95, which is below 5 and
    // toggles running off. The toggle is correct here only because this branch requires isRunning.
    if (stats->mana < kMinRunMana) RunOrWalk();
  } else if (stats->mana < static_cast<float>(stats->maxMana)) {
    stats->mana += kManaRegen * Time::deltaTime;
  }
}

void PlayerMecanimAnimationC::AttackAnimation(std::string name) {
  if (!animator) return;
  animator->SetBool(jumpState, false);
  animator->Play(name, 0, 0.0f);
}

void PlayerMecanimAnimationC::PlayAnim(std::string name) {
  if (animator) animator->Play(name);
}

void PlayerMecanimAnimationC::SetWeaponType(int value, std::string idle) {
  if (!animator) return;
  animator->SetInteger("weaponType", value);
  animator->Play(idle);
}

void PlayerMecanimAnimationC::RunOrWalk() {
  isRunning = !isRunning;
  if (animator) animator->SetBool("isRunning", isRunning);
}

WILDKIN_REGISTER_COMPONENT(PlayerMecanimAnimationC);

}  // namespace wildkin
