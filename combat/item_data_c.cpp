/*
 * Registers the item database component with the content system's component registry.
 */
#include "combat/item_data_c.h"

#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(ItemDataC);

}  // namespace wildkin
