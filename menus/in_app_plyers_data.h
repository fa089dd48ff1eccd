#pragma once
// Holds a copy of the selection screen's animal records for the editor;
// nothing in the game reads it.

#include <vector>

#include "menus/player_setting.h"
#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class InAppPlyersData : public Component {
 public:
  std::vector<playerSetting> playerData = std::vector<playerSetting>(3);

  template <class V>
  void Reflect(V& v) {
    v("playerData", playerData);
  }
};

}  // namespace wildkin
