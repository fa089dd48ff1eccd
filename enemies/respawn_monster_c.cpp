/*
 * Makes at most one monster per run: Start launches a routine that picks a random tagged point,
 * waits, copies the template near it and then schedules the removal of its own object. The failure
 * paths schedule that removal too, so a failed respawn does not leave the object behind.
 */
#include "enemies/respawn_monster_c.h"

#include <vector>

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void RespawnMonsterC::Start() { StartRoutine(Respawn()); }

Routine RespawnMonsterC::Respawn() {
  Ref<GameObject> point;
  {
    // Raw search results must not outlive this frame: only the chosen point
    // is kept, through a Ref, across the wait.
    std::vector<GameObject*> points;
    GameObject::FindGameObjectsWithTag(pointName, points);
    if (!points.empty() && enemy)
      point = points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))];
    else if (points.empty())
      Log::Errorf("RespawnMonsterC: {}: no object tagged '{}', nothing respawned", name(), pointName);
    else
      Log::Errorf("RespawnMonsterC: {}: no enemy template, nothing respawned", name());
  }
  if (!point) {
    Destroy(&gameObject(), delay + 1.0f);
    co_return;
  }
  co_await WaitForSeconds(kSpawnWait);

  // The wait spans frames, so the point may have been destroyed since it was picked; test it again
  // before dereferencing it.
  if (!point || !enemy) {
    Log::Errorf("RespawnMonsterC: {}: the chosen spawn point or the enemy template went during the wait, nothing "
                "respawned",
                name());
    Destroy(&gameObject(), delay);
    co_return;
  }
  const Transform& at = point->transform();
  glm::vec3 position = at.position();
  // Offsets are only added: with randomPoint at 10, a point at x 100 gives an x from 100 to 110.
  position.x += Random::Range(0.0f, randomPoint);
  position.z += Random::Range(0.0f, randomPoint);
  if (GameObject* copy = Instantiate(*enemy, position, at.rotation())) copy->SetName(enemy->name());
  Destroy(&gameObject(), delay);
}

WILDKIN_REGISTER_COMPONENT(RespawnMonsterC);

}  // namespace wildkin
