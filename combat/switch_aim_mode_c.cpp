/*
 * Flips the aiming type of the attack controller on the same object and then moves the follow
 * camera to match. The controller must be present, but the camera is optional: without one the
 * aiming type still changes.
 */
#include "combat/switch_aim_mode_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/kit/follow_camera.h"
#include "player/attack_trigger_c.h"

namespace wildkin {

void SwitchAimModeC::Update() {
  if (Input::GetKeyDown(KeyCode::P)) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
  auto* atk = GetComponent<AttackTriggerC>();
  if (!atk) {
    Log::Warningf("SwitchAimModeC: '{}' has no AttackTriggerC", name());
    return;
  }
  // The follow camera rides on the attack controller's main camera.
  FollowCamera* cam = atk->Maincam ? atk->Maincam->gameObject().GetComponent<FollowCamera>() : nullptr;
  // Raycast is the only mode that leads back to Normal; any other value goes to Raycast.
  if (atk->aimingType == AttackTriggerC::AimType::Raycast) {
    atk->aimingType = AttackTriggerC::AimType::Normal;
    if (cam) {
      cam->target = transform();
      cam->targetHeight = targetHeightNormal;
      cam->lockOn = false;
    }
  } else {
    atk->aimingType = AttackTriggerC::AimType::Raycast;
    if (cam) {
      // Without a zoom point the camera keeps its current target, while its height and lock still
      // change.
      if (atk->cameraZoomPoint) cam->target = atk->cameraZoomPoint.get();
      cam->targetHeight = targetHeightRayCast;
      cam->lockOn = true;
    }
  }
}

WILDKIN_REGISTER_COMPONENT(SwitchAimModeC);

}  // namespace wildkin
