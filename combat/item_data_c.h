#pragma once
// The scene's item database: consumables and equipment as the inventory and
// shop read them. It holds data only.

#include <vector>

#include "platform/engine/component.h"
#include "player/item_and_skill_records.h"

namespace wildkin {

class ItemDataC : public Component {
 public:
  std::vector<Usable> usableItem = std::vector<Usable>(3);
  std::vector<Equip> equipment = std::vector<Equip>(3);

  template <class V>
  void Reflect(V& v) {
    v("usableItem", usableItem);
    v("equipment", equipment);
  }
};

}  // namespace wildkin
