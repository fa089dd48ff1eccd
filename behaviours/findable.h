#pragma once
// Marks an object as findable and keeps a link to the scene's quest
// controller for whoever reads it.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class QuestManager;

class Findable : public Component {
 public:
  bool Temp = false;  // read by nothing
  Ref<QuestManager> Quest;  // the first quest controller of the loaded scenes

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("Temp", Temp);
    v("Quest", Quest);
  }
};

}  // namespace wildkin
