/*
 * Registers PlayerQuestDataC so that scenes can carry its settings.
 */
#include "story/player_quest_data_c.h"

#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(PlayerQuestDataC);

}  // namespace wildkin
