/*
 * Sets up the allies once at start, then lets a timer in Update release enemies one at a time. The
 * activating flag links the two: it is set before each step, and only a step that switches an
 * enemy on clears it and restarts the timer. With Activetime at 2, enemies appear at about 2, 4
 * and 6 seconds.
 */
#include "enemies/active_enemy_after_time.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "player/ai_friend_c.h"
#include "player/follow_player.h"

namespace wildkin {

void ActiveEnemyAfterTime::Start() {
  if (!Allies.empty()) SetUpAllies();
}

void ActiveEnemyAfterTime::SetUpAllies() {
  for (const Ref<GameObject>& ref : Allies) {
    GameObject* ally = ref.get();
    if (!ally) continue;
    ally->SetActive(true);
    if (auto* companion = ally->GetComponent<AIfriendC>()) {
      // The ally is shown either way; activeAllies decides only whether its behaviour runs. A
      // companion component takes precedence over a follower.
      companion->SetEnabled(activeAllies);
    } else if (auto* follower = ally->GetComponent<FollowPlayer>()) {
      follower->SetEnabled(activeAllies);
      if (activeAllies && follower->master) ally->transform().SetPosition(follower->master->position());
    }
  }
}

void ActiveEnemyAfterTime::Update() {
  if (Enemy.empty() || activating) return;
  c_time += Time::deltaTime;
  if (c_time < Activetime) return;
  // Stays set (the component stops for good) unless the step activates someone.
  activating = true;
  if (RandomEnemy)
    ActivateAtRandom();
  else
    ActivateInOrder();
}

void ActiveEnemyAfterTime::ActivateInOrder() {
  if (i >= static_cast<int>(Enemy.size())) return;
  GameObject* next = Enemy[static_cast<size_t>(i)].get();
  if (next && !next->activeSelf()) {
    next->SetActive(true);
    activating = false;
    c_time = 0.0f;
  }
  ++i;
}

void ActiveEnemyAfterTime::ActivateAtRandom() {
  if (i >= maxRandomEnemies) return;
  // The upper bound is left out of the draw, so every slot can come up and the index stays in
  // range.
  GameObject* drawn = Enemy[static_cast<size_t>(Random::Range(0, static_cast<int>(Enemy.size())))].get();
  if (!drawn || drawn->activeSelf()) return;
  drawn->SetActive(true);
  ++i;
  c_time = 0.0f;
  activating = false;
}

WILDKIN_REGISTER_COMPONENT(ActiveEnemyAfterTime);

}  // namespace wildkin
