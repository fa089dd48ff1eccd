#pragma once
// Places the player when a scene starts: moves an animal already in the scene
// to its spawn point, or creates one from the template with the camera on it.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class SpawnPlayerC : public Component {
 public:
  std::shared_ptr<const Template> player;  // created when the scene has no player
  TransformRef mainCam;                    // the object tagged "MainCamera", found at start
  // Set by whoever restores a saved game: the player then stays where it is
  // instead of going to its spawn point. Cleared by the next start.
  static inline EngineOwned<bool> onLoadGame = false;

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("player", player);
    v("mainCam", mainCam);
  }

  static void Methods(MethodTable&) {}
};

}  // namespace wildkin
