#pragma once
// The scene's skill database, as the skill window reads it. It holds data
// only.

#include <vector>

#include "platform/engine/component.h"
#include "player/item_and_skill_records.h"

namespace wildkin {

class SkillDataC : public Component {
 public:
  std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);

  template <class V>
  void Reflect(V& v) {
    v("skill", skill);
  }
};

}  // namespace wildkin
