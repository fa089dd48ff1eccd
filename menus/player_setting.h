#pragma once
// One animal of the selection screen, set in the editor: its display model,
// its skin and hat buttons, the body that wears the skin, and the skins and
// hats with their coin prices. A skin's ownership key is its texture's asset
// name; a hat's is the hat object's name followed by the animal index.

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/net/texture.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin {

struct playerSetting {
  Ref<GameObject> Player;      // display model on the platform
  Ref<GameObject> PlayerBtns;  // this animal's skin and hat buttons
  Ref<SkinnedMeshRenderer> PlayerBody;
  std::vector<std::shared_ptr<Texture>> P_BodyTexture;  // skins, by skin index
  std::vector<Ref<GameObject>> Hats;                    // by hat index
  std::vector<int> texturePrices;                       // coins, by skin index
  std::vector<int> HatsPrices;                          // coins, by hat index

  template <class V>
  void Reflect(V& v) {
    v("Player", Player);
    v("PlayerBtns", PlayerBtns);
    v("PlayerBody", PlayerBody);
    v("P_BodyTexture", P_BodyTexture);
    v("Hats", Hats);
    v("texturePrices", texturePrices);
    v("HatsPrices", HatsPrices);
  }
};

}  // namespace wildkin
