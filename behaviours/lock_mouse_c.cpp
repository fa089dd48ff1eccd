/*
 * Asks the touch input layer for the cursor lock once; nothing here releases it.
 */
#include "behaviours/lock_mouse_c.h"

#include "platform/content/component_registry.h"
#include "platform/sdk/touch_input.h"

namespace wildkin {

void LockMouseC::Start() { TouchInputLayer::LockCursor(true); }

WILDKIN_REGISTER_COMPONENT(LockMouseC);

}  // namespace wildkin
