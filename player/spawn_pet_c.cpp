/*
 * Performs a summon once, in Start, and then destroys its own object. The summoner comes from the
 * damage carrier's shooter, and its attack controller holds the reference to the current pet. The
 * old pet is dismissed first, then the new one is created, given its master and stored for the
 * next summon to replace.
 */
#include "player/spawn_pet_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/status_c.h"
#include "player/ai_friend_c.h"
#include "player/attack_trigger_c.h"

namespace wildkin {

void SpawnPetC::Start() {
  // The carrier's shooter must be set before Start runs; without it the effect is removed and no
  // pet appears.
  auto* carrier = GetComponent<BulletStatusC>();
  GameObject* shooter = carrier ? carrier->shooter.get() : nullptr;
  if (!shooter) {
    Log::Errorf("SpawnPetC: '{}' has no summoning animal (damage carrier shooter)", gameObject().name());
    Destroy(&gameObject());
    return;
  }
  if (!petPrefab) {
    Log::Errorf("SpawnPetC: '{}' has no petPrefab", gameObject().name());
    Destroy(&gameObject());
    return;
  }

  // A summoner without an attack controller can still summon, but no old pet is found to dismiss.
  auto* attack = shooter->GetComponent<AttackTriggerC>();
  if (attack && attack->pet) {
    GameObject& old = *attack->pet;
    if (auto* status = old.GetComponent<StatusC>()) {
      status->Death();
    } else {
      // Two pets must not fight side by side, so one that cannot die is removed.
      Log::Warningf("SpawnPetC: old pet '{}' has no status component to die; removing it", old.name());
      Destroy(&old);
    }
  }

  // The height is added to the effect's position, while the facing comes from the summoner.
  const glm::vec3 at = transform().position() + glm::vec3(0.0f, additionY, 0.0f);
  GameObject* pet = Instantiate(*petPrefab, at, shooter->transform().rotation());
  if (!pet) {
    Log::Errorf("SpawnPetC: '{}' could not create the pet from '{}'", gameObject().name(), petPrefab->name());
    Destroy(&gameObject());
    return;
  }
  if (auto* ai = pet->GetComponentInChildren<AIfriendC>())
    ai->master = &shooter->transform();
  else
    Log::Warningf("SpawnPetC: pet '{}' has no companion AI to give a master", pet->name());
  if (attack)
    attack->pet = pet;
  else
    Log::Warningf("SpawnPetC: summoner '{}' has no attack controller to keep its pet", shooter->name());

  Destroy(&gameObject());
}

WILDKIN_REGISTER_COMPONENT(SpawnPetC);

}  // namespace wildkin
