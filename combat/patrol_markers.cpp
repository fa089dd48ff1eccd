/*
 * Looks the patrol component up afresh on every call and keeps no pointer; a missing component
 * becomes null before a marker is read, so callers check one result for both cases.
 */
#include "combat/patrol_markers.h"

#include "enemies/patrolling_ai_c.h"
#include "platform/engine/game_object.h"

namespace wildkin {

PatrollingAiC* PatrolMarkers::Of(const GameObject& enemy) { return enemy.GetComponent<PatrollingAiC>(); }

GameObject* PatrolMarkers::Target(const GameObject& enemy) {
  PatrollingAiC* patrol = Of(enemy);
  return patrol ? patrol->Target.get() : nullptr;
}

GameObject* PatrolMarkers::SelectedParticles(const GameObject& enemy) {
  PatrollingAiC* patrol = Of(enemy);
  return patrol ? patrol->SelectedParticles.gameObject() : nullptr;
}

}  // namespace wildkin
