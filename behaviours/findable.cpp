/*
 * Looks up the quest controller once, in Start, overwriting whatever Quest held before.
 */
#include "behaviours/findable.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "story/quest_manager.h"

namespace wildkin {

void Findable::Start() { Quest = FindObjectOfType<QuestManager>(); }

WILDKIN_REGISTER_COMPONENT(Findable);

}  // namespace wildkin
