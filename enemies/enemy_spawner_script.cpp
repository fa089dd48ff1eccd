#include "enemies/enemy_spawner_script.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/physics.h"
#include "story/quest_manager.h"

namespace wildkin {

void EnemySpawnerScript::Start() {
  if (!Player) Player = GameObject::FindWithTag("Player");
  QM = FindObjectOfType<QuestManager>();
  StartRoutine(DropEnemies());
}

glm::vec3 EnemySpawnerScript::GroundBelow(const glm::vec3& from) {
  RaycastHit hit;
  if (Physics::Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), hit, kGroundRayLength)) return hit.point;
  return from;
}

Routine EnemySpawnerScript::DropEnemies() {
  if (enemyToSpawn.empty() || enemyToSpawn[0].Enemies.empty()) {
    Log::Errorf("EnemySpawnerScript: {}: no enemy templates to drop, nothing spawned", name());
    co_return;
  }
  for (int dropped = 0; dropped < kBurstSize; ++dropped) {
    // Re-read every drop: content may edit the entry while the burst runs.
    if (enemyToSpawn.empty() || enemyToSpawn[0].Enemies.empty()) co_return;
    if (!Player) {
      Log::Errorf("EnemySpawnerScript: {}: no player to drop enemies near, burst ended", name());
      co_return;
    }
    const EnemyData& data = enemyToSpawn[0];
    // Both offsets are added, so every drop lands on the player's +x/+z side.
    const float dx = Random::Range(kNearestOffset, data.Radius);
    const float dz = Random::Range(kNearestOffset, data.Radius);
    const glm::vec3 playerAt = Player->transform().position();
    const glm::vec3 ground = GroundBelow(playerAt + glm::vec3(dx, kDropHeight, dz));
    // The whole-number draw leaves out count - 1: the last of several
    // templates is never chosen.
    const int index = Random::Range(0, static_cast<int>(data.Enemies.size()) - 1);
    const std::shared_ptr<const Template> chosen = data.Enemies[static_cast<size_t>(index)];

    co_await WaitForSeconds(data.delay);

    if (!chosen) {
      if (!reportedEmptySlot_)
        Log::Errorf("EnemySpawnerScript: {}: enemyToSpawn[0].Enemies[{}] is empty, drop skipped", name(), index);
      reportedEmptySlot_ = true;
      continue;
    }
    if (Instantiate(*chosen, ground)) ++spawned_;
  }
}

WILDKIN_REGISTER_COMPONENT(EnemySpawnerScript);

}  // namespace wildkin
