/*
 * Start caches the clip player and warns if there is none; in that case entering the trigger does
 * nothing, as it does for objects not tagged Player.
 */
#include "player/food_script.h"

#include "platform/anim/animation.h"
#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"

namespace wildkin {

void FoodScript::Start() {
  Eat = GetComponent<Animation>();
  if (!Eat) Log::Warningf("FoodScript: '{}' has no Animation", gameObject().name());
}

void FoodScript::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player") || !Eat) return;
  Eat->Play(kReactionClip);
}

WILDKIN_REGISTER_COMPONENT(FoodScript);

}  // namespace wildkin
