/*
 * Takes a player entering the gate through a fixed order: store the arrival point on its status,
 * message the mounts, then load the target scene.
 */
#include "behaviours/teleporter_c.h"

#include <vector>

#include "game/global_condition_c.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/physics/collider.h"

namespace wildkin {

void TeleporterC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The freeze flag counts only while allowMountEnter is off.
  if (!allowMountEnter && GlobalConditionC::freezePlayer) return;
  // The tagged collider may sit below the object that holds the status, so parents are searched
  // too.
  auto* status = other.gameObject().GetComponentInParent<StatusC>();
  if (!status) {
    Log::Warningf("TeleporterC: '{}' let in player '{}' that has no status component", gameObject().name(),
                  other.name());
    return;
  }
  status->spawnPointName = spawnPointName;
  std::vector<GameObject*> mounts;
  GameObject::FindGameObjectsWithTag("Mount", mounts);
  for (GameObject* mount : mounts) mount->SendMessage("DestroySelf");
  SceneManager::LoadScene(teleportToMap);
}

WILDKIN_REGISTER_COMPONENT(TeleporterC);

}  // namespace wildkin
