/*
 * Takes a rival from its idle pose into the race and back, then decides whether its arrival costs
 * the player the level. Start settles which animation source is used, and StartRacing sets the
 * pose before starting the WaypointMover on the same object. The mover's end message leads to
 * EndRace, which returns to idle and reads the quest manager's state.
 */
#include "menus/race_controller.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/sdk/waypoint_mover.h"
#include "story/quest_manager.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(RaceController);

namespace {
constexpr const char* kRunFlag = "run";
constexpr const char* kFlyFlag = "fly";
}  // namespace

void RaceController::Start() {
  if (!mainModel) mainModel = &gameObject();
  if (useAnimator) {
    if (!anim) anim = GetComponent<Animator>();
  } else {
    anim2 = GetComponent<Animation>();
    if (anim2 && !idleAnim.empty()) anim2->Play(idleAnim);
  }
  if (raceOnStart) StartRacing();
}

void RaceController::StartRacing() {
  if (useAnimator) {
    if (anim) {
      // Both flags are written each time, so a gait left over from an earlier start cannot stay
      // set.
      anim->SetBool(kFlyFlag, UseFlying);
      anim->SetBool(kRunFlag, !UseFlying);
    }
  } else if (anim2 && !runAnim.empty()) {
    anim2->CrossFade(runAnim, kRunFadeSeconds);
  }
  if (auto* mover = GetComponent<WaypointMover>())
    mover->StartMove();
  else
    Log::Warningf("RaceController: {} has no WaypointMover; the rival cannot race", gameObject().name());
}

// The rival has finished its path.
void RaceController::EndRace() {
  if (useAnimator) {
    if (anim) {
      anim->SetBool(kFlyFlag, false);
      anim->SetBool(kRunFlag, false);
    }
  } else if (anim2 && !idleAnim.empty()) {
    anim2->CrossFade(idleAnim, kIdleFadeSeconds);
  }
  QuestManager* qm = QuestManager::ins.get();
  if (!qm) return;
  // The success panel being active is what counts as a win here.
  const bool won = qm->SuccessPanel && qm->SuccessPanel->activeSelf();
  if (qm->checkPoints <= 0 && !won) qm->RaceLost();
}

}  // namespace wildkin
