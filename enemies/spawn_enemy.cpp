/*
 * Feeds a scene with template copies on a timer, each parented to the spawner. Start launches an
 * endless routine that calls Spawn after every wait, and Spawn itself holds the guards, so a
 * direct call obeys them too. The stop flag is shared, so one spawner reaching its own limit
 * silences the others, whose routines keep ticking without effect.
 */
#include "enemies/spawn_enemy.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/capsule_collider.h"
#include "story/quest_manager.h"

namespace wildkin {

void spawnEnemy::Start() {
  questManager = FindObjectOfType<QuestManager>();
  stopEnemy = false;
  StartRoutine(SpawnEvery());
}

Routine spawnEnemy::SpawnEvery() {
  for (;;) {
    co_await WaitForSeconds(spawnTime);
    Spawn();
  }
}

void spawnEnemy::Spawn() {
  const int point = Random::Range(0, static_cast<int>(spawnPoints.size()));
  const int which = Random::Range(0, static_cast<int>(enemy.size()));
  if (stopEnemy) return;
  if (spawnPoints.empty() || enemy.empty()) {
    if (!reportedEmpty_)
      Log::Errorf("spawnEnemy: {}: needs at least one template and one spawn point, nothing spawned", name());
    reportedEmpty_ = true;
    return;
  }
  const TransformRef& at = spawnPoints[static_cast<size_t>(point)];
  const std::shared_ptr<const Template>& chosen = enemy[static_cast<size_t>(which)];
  if (!at || !chosen) {
    Log::Errorf("spawnEnemy: {}: spawnPoints[{}] or enemy[{}] is empty, nothing spawned", name(), point, which);
    return;
  }
  GameObject* copy = Instantiate(*chosen, at->position(), at->rotation(), &transform());
  if (!copy) return;
  ++count;

  QuestManager* quest = questManager ? questManager.get() : QuestManager::ins.get();
  if (quest && (quest->currentQuest == kInsectQuestFirst || quest->currentQuest == kInsectQuestLast) &&
      copy->CompareTag("insect")) {
    if (auto* capsule = copy->GetComponentInChildren<CapsuleCollider>()) capsule->SetEnabled(true);
  }

  // The tally belongs to this spawner and grows only after a copy was really made, so failed
  // attempts do not use up the limit.
  if (count == SpawnLimit) stopEnemy = true;
}

WILDKIN_REGISTER_COMPONENT(spawnEnemy);

}  // namespace wildkin
