#pragma once
// Per-quest spawn settings kept in the scene next to the story content.
// Nothing in the game reads them yet; they are editor data only.

#include <vector>

#include "platform/engine/component.h"
#include "story/story_records.h"

namespace wildkin {

class PlayerQuestDataC : public Component {
 public:
  std::vector<QuestSetting> MyQuest = std::vector<QuestSetting>(3);

  template <class V>
  void Reflect(V& v) {
    v("MyQuest", MyQuest);
  }
};

}  // namespace wildkin
