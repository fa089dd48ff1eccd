#include "behaviours/deactivate_after_time.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

// Start runs once per component life, so activating the object again later
// starts no new countdown.
void DeactivateAfterTime::Start() { StartRoutine(Countdown()); }

Routine DeactivateAfterTime::Countdown() {
  co_await WaitForSeconds(DeactiveTime);
  gameObject().SetActive(false);
}

WILDKIN_REGISTER_COMPONENT(DeactivateAfterTime);

}  // namespace wildkin
