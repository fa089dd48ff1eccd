/*
 * Puts the player in place when a scene starts and records that position in the saved progress. If
 * an object tagged "Player" already exists, Start moves it to the spawn point its StatusC names,
 * unless a saved game was just restored, and then removes cameras that are not its own. Otherwise
 * it creates the player from the template at this component's own pose and points the scene's
 * camera at it. Both paths store the position only after the player is placed, so the saved
 * coordinates include any move.
 */
#include "player/spawn_player_c.h"

#include <vector>

#include "game/saved_progress.h"
#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/kit/follow_camera.h"
#include "platform/kit/status_c.h"
#include "platform/sdk/touch_input.h"
#include "player/attack_trigger_c.h"

namespace wildkin {

namespace {

void StorePosition(const GameObject& player) {
  const glm::vec3 p = player.transform().position();
  SavedProgress::SetPlayerX(p.x);
  SavedProgress::SetPlayerY(p.y);
  SavedProgress::SetPlayerZ(p.z);
}

// The spawn point the player's status names, or null.
GameObject* SpawnPointOf(GameObject& player) {
  auto* status = player.GetComponent<StatusC>();
  if (!status) {
    Log::Warningf("SpawnPlayerC: player '{}' has no status component naming its spawn point", player.name());
    return nullptr;
  }
  // An empty name simply means there is no spawn point, so nothing is logged and Start leaves the
  // player where it stands.
  if (status->spawnPointName.empty()) return nullptr;
  return GameObject::Find(status->spawnPointName);
}

}  // namespace

void SpawnPlayerC::Start() {
  if (GameObject* existing = GameObject::FindWithTag("Player")) {
    GameObject* spawnPoint = SpawnPointOf(*existing);
    // The pose is set on the root of the hierarchy, so the whole animal moves together; a tagged
    // child keeps its offset from that root.
    if (spawnPoint && !onLoadGame)
      existing->transform().root().SetPositionAndRotation(spawnPoint->transform().position(),
                                                          spawnPoint->transform().rotation());
    StorePosition(*existing);
    // The flag is static and outlives the scene, so leaving it set would keep the player off its
    // spawn point at later starts too.
    onLoadGame = false;

    // The animal brings its own camera; any other one in the scene would
    // render over it and fight for the listener.
    auto* attack = existing->GetComponent<AttackTriggerC>();
    // Without an assigned Maincam there is no telling which camera to keep, so none is destroyed.
    if (attack && attack->Maincam) {
      const GameObject* own = attack->Maincam.gameObject();
      std::vector<GameObject*> cameras;
      GameObject::FindGameObjectsWithTag("MainCamera", cameras);
      for (GameObject* camera : cameras)
        if (camera != own) Destroy(camera);
    }
    return;
  }

  if (!player) {
    Log::Errorf("SpawnPlayerC: '{}' has no player template and the scene has no player", gameObject().name());
    return;
  }
  GameObject* created = Instantiate(*player, transform().position(), transform().rotation());
  if (!created) {
    Log::Errorf("SpawnPlayerC: '{}' could not create the player from '{}'", gameObject().name(), player->name());
    return;
  }
  GameObject* camera = GameObject::FindWithTag("MainCamera");
  mainCam = camera ? &camera->transform() : nullptr;
  if (camera)
    if (auto* follow = camera->GetComponent<FollowCamera>()) follow->target = &created->transform();
  StorePosition(*created);
  TouchInputLayer::LockCursor(true);
}

WILDKIN_REGISTER_COMPONENT(SpawnPlayerC);

}  // namespace wildkin
