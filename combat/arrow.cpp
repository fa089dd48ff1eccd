/*
 * Caches the quest controller at start, searching the scene only when the singleton reference is
 * empty.
 */
#include "combat/arrow.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "story/quest_manager.h"

namespace wildkin {

void Arrow::Start() {
  Quests_ = QuestManager::ins ? QuestManager::ins.get() : FindObjectOfType<QuestManager>();
  counter = 0;
}

WILDKIN_REGISTER_COMPONENT(Arrow);

}  // namespace wildkin
