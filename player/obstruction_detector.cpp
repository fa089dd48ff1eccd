/*
 * Casts rays forward from child points and switches the character motor's canControl off while one
 * meets an obstacle with a listed tag. Activation gathers the points and finds the motor and
 * attack controller among the parents. Update then writes the flag from Obstructed on frames with
 * vertical input and no running attack.
 */
#include "player/obstruction_detector.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/kit/character_motor.h"
#include "platform/physics/physics.h"
#include "player/attack_trigger_c.h"

namespace wildkin {

void ObstructionDetector::OnEnable() {
  gameObject().SetName(kObjectName);
  // Appended on every activation, as the probes were laid out; a repeated
  // point only repeats a ray.
  for (Transform* child : transform().children()) detectionPoints.emplace_back(child);
  if (!Controller) Controller = GetComponentInParent<CharacterMotor>();
  if (!Attacker) Attacker = GetComponentInParent<AttackTriggerC>();
}

void ObstructionDetector::Update() {
  if (!Controller) return;
  const float vertical = Input::GetAxis("Vertical");
  // A zero axis leaves canControl as last written; a negative one makes Obstructed return false,
  // so backing away restores control.
  if (vertical == 0.0f) return;
  if (Attacker && Attacker->isAttacking) return;
  Controller->canControl = !Obstructed(vertical);
}

bool ObstructionDetector::Obstructed(float vertical) {
  if (obstacleTags.empty() || vertical <= 0.0f || detectionPoints.empty()) return false;
  for (const TransformRef& point : detectionPoints) {
    if (!point) continue;
    const glm::vec3 origin = point->position();
    const glm::vec3 direction = point->forward();
    if (!Physics::Raycast(origin, direction, rayHit, obstructionDistance)) continue;
    // An unlisted tag does not end the search; the next point is still probed.
    const GameObject& hit = rayHit.transform->gameObject();
    if (std::find(obstacleTags.begin(), obstacleTags.end(), hit.tag()) != obstacleTags.end()) return true;
  }
  return false;
}

WILDKIN_REGISTER_COMPONENT(ObstructionDetector);

}  // namespace wildkin
