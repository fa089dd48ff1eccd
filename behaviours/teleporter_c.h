#pragma once
// A gate to another scene: the player walking in is sent to `teleportToMap`,
// to be placed at `spawnPointName` there; mounts are told to go first.

#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class TeleporterC : public Component {
 public:
  std::string teleportToMap = "Level1";
  std::string spawnPointName = "PlayerSpawn1";
  bool allowMountEnter = true;  // also lets a frozen player through

  void OnTriggerEnter(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("teleportToMap", teleportToMap);
    v("spawnPointName", spawnPointName);
    v("allowMountEnter", allowMountEnter);
  }
};

}  // namespace wildkin
