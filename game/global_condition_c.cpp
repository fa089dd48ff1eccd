/*
 * Start and Update, each behind its own flag, lead into CheckCondition, which tests one shared
 * counter and then runs a single action on the target.
 */
#include "game/global_condition_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace wildkin {

void GlobalConditionC::Start() {
  if (checkFromStart) CheckCondition();
}

void GlobalConditionC::Update() {
  if (keepUpdate) CheckCondition();
}

void GlobalConditionC::CheckCondition() {
  if (eventId < 0 || eventId >= kEventCount) {
    // With keepUpdate set this path repeats on each Update, so the flag limits the warning to one
    // per component.
    if (!reportedBadEvent_) {
      Log::Warningf("GlobalConditionC: '{}' watches event {}, outside 0..{}", gameObject().name(), eventId,
                    kEventCount - 1);
      reportedBadEvent_ = true;
    }
    return;
  }
  // Passes at or above the value: with conditionValue 1, counters of 1 and 5 both act.
  if (eventVar[static_cast<size_t>(eventId)] < conditionValue) return;

  auto message = [this](GameObject& target) {
    if (!sendMsgTo.empty()) target.SendMessage(sendMsgTo);
  };
  switch (eventAction) {
    case EvAction::Spawn:
      if (targetTemplate) {
        if (GameObject* copy = Instantiate(*targetTemplate, transform().position(), transform().rotation()))
          message(*copy);
      } else {
        Log::Warningf("GlobalConditionC: '{}' has no targetTemplate to spawn", gameObject().name());
      }
      break;
    case EvAction::Enable:
      if (targetObject) {
        targetObject->SetActive(true);
        message(*targetObject);
      }
      break;
    case EvAction::Delete:
      if (targetObject) Destroy(targetObject.get());
      break;
    case EvAction::None:
      if (targetObject) message(*targetObject);
      break;
  }
  // Reached even when the target was missing. With this off and keepUpdate on, Spawn adds another
  // copy each Update while the counter stays high enough.
  if (destroyWhenPass) Destroy(&gameObject());
}

WILDKIN_REGISTER_COMPONENT(GlobalConditionC);

}  // namespace wildkin
