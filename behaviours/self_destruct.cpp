/*
 * Schedules the removal once, in Start, so changing selfdestruct_in afterwards has no effect.
 */
#include "behaviours/self_destruct.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void SelfDestruct::Start() {
  if (selfdestruct_in != 0.0f) Destroy(&gameObject(), selfdestruct_in);
}

WILDKIN_REGISTER_COMPONENT(SelfDestruct);

}  // namespace wildkin
