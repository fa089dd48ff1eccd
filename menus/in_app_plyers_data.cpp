/*
 * Only registers the component, which holds data and runs no logic.
 */
#include "menus/in_app_plyers_data.h"

#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(InAppPlyersData);

}  // namespace wildkin
