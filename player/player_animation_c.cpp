/*
 * Drives a model's legacy clips from the input axes. Start resolves the main model through the
 * attack controller, sets the clip speeds and gives the hurt clip its own layer; Update then
 * cross-fades to the clip that ChooseClip picks while the animal is grounded. The run and walk
 * buttons change the stored speed and push it to the clips through AnimationSpeedSet. The running
 * flag is static, so all instances share it.
 */
#include "player/player_animation_c.h"

#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "player/attack_trigger_c.h"
#include "player/game_play.h"

namespace wildkin {

namespace {
// Prefers the controller on the same object and falls back to the shared instance, which can be
// null, so callers test the result.
AttackTriggerC* AttackControllerOf(const Component& c) {
  if (auto* own = c.GetComponent<AttackTriggerC>()) return own;
  return AttackTriggerC::ins.get();
}

void SetClipSpeed(Animation* anim, const std::string& clip, float speed) {
  if (!anim || clip.empty()) return;
  if (AnimationState* s = anim->GetClip(clip)) s->speed = speed;
}
}  // namespace

void PlayerAnimationC::TakeMainModel() {
  AttackTriggerC* atk = AttackControllerOf(*this);
  mainModel_ = (atk && atk->mainModel) ? atk->mainModel.get() : &gameObject();
}

Animation* PlayerAnimationC::Clips() const {
  GameObject* model = mainModel_.get();
  return model ? model->GetComponent<Animation>() : nullptr;
}

void PlayerAnimationC::Start() {
  // Must be set before the controller lookup below, which goes through player_.
  if (!player_) player_ = &gameObject();
  TakeMainModel();
  if (AttackTriggerC* atk = AttackControllerOf(*this)) atk->useMecanim = false;
  if (!Clips()) Log::Warningf("PlayerAnimationC: '{}' has no Animation on its main model", name());
  AnimationSpeedSet();
  gamePlay_ = GetComponent<GamePlay>();
  controller_ = player_->GetComponent<CharacterController>();
  if (!hurt.empty()) {
    if (Animation* anim = Clips())
      if (AnimationState* s = anim->GetClip(hurt)) s->layer = kHurtLayer;
  }
}

// Sideways input wins over forward or back: h = 0.5 with v = 1.0 gives the right clip, while h =
// 0.05 lies inside the dead zone and lets v decide. The result refers to a member string, which
// may be empty.
const std::string& PlayerAnimationC::ChooseClip() const {
  const float h = Input::GetAxis("Horizontal");
  if (h > kAxisThreshold) return right;
  if (h < -kAxisThreshold) return left;
  const float v = Input::GetAxis("Vertical");
  if (v > kAxisThreshold) return run;
  if (v < -kAxisThreshold) return back;
  return idle;
}

void PlayerAnimationC::Update() {
  if (Time::timeScale == 0.0f) return;
  Animation* anim = Clips();
  if (!anim) return;
  // While frozen the idle clip is requested even in the air, because this test comes before the
  // grounded one.
  if (GlobalConditionC::freezeAll || GlobalConditionC::freezePlayer) {
    if (!idle.empty()) anim->CrossFade(idle);
    return;
  }
  if (!controller_ || !controller_->isGrounded()) return;
  const std::string& clip = ChooseClip();
  if (!clip.empty()) anim->CrossFade(clip, kMoveFade);
}

void PlayerAnimationC::runBtnPressed() {
  // The speed has to change before AnimationSpeedSet, which copies it into the run, right and left
  // clips.
  runMaxAnimationSpeed = kRunSpeed;
  isRunning = true;
  if (runBtn) runBtn->SetActive(false);
  if (walkBtn) walkBtn->SetActive(true);
  AnimationSpeedSet();
}

void PlayerAnimationC::walkBtnPressed() {
  runMaxAnimationSpeed = kWalkSpeed;
  isRunning = false;
  if (runBtn) runBtn->SetActive(true);
  if (walkBtn) walkBtn->SetActive(false);
  AnimationSpeedSet();
}

void PlayerAnimationC::AnimationSpeedSet() {
  // Resolving the model again here lets a changed mainModel on the attack controller take effect;
  // Clips reads the stored reference.
  TakeMainModel();
  Animation* anim = Clips();
  SetClipSpeed(anim, run, runMaxAnimationSpeed);
  SetClipSpeed(anim, right, runMaxAnimationSpeed);
  SetClipSpeed(anim, left, runMaxAnimationSpeed);
  SetClipSpeed(anim, back, backMaxAnimationSpeed);
}

void PlayerAnimationC::DoubleJumpAnimation() {
  if (doubleJump.empty()) return;
  Animation* anim = Clips();
  if (!anim) return;
  AnimationState* s = anim->GetClip(doubleJump);
  if (!s) return;
  s->layer = kDoubleJumpLayer;
  anim->Play(doubleJump);
}

WILDKIN_REGISTER_COMPONENT(PlayerAnimationC);

}  // namespace wildkin
