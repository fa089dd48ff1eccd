#pragma once
// The scene's character database, as the character selection reads it. It
// holds data only.

#include <vector>

#include "platform/engine/component.h"
#include "player/item_and_skill_records.h"

namespace wildkin {

class CharacterDataC : public Component {
 public:
  std::vector<PlayerData> player = std::vector<PlayerData>(3);

  template <class V>
  void Reflect(V& v) {
    v("player", player);
  }
};

}  // namespace wildkin
