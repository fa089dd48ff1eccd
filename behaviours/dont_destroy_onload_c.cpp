/*
 * Only registers the component type; there is no behaviour to define.
 */
#include "behaviours/dont_destroy_onload_c.h"

#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(DontDestroyOnloadC);

}  // namespace wildkin
