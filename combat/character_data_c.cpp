/*
 * Registers the character database component, which has no behaviour of its own.
 */
#include "combat/character_data_c.h"

#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(CharacterDataC);

}  // namespace wildkin
