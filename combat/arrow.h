#pragma once
// A prop arrow that only links itself to the quest controller when it starts.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class QuestManager;

class Arrow : public Component {
 public:
  int counter = 0;

  QuestManager* Quests() const { return Quests_.get(); }
  bool temp() const { return temp_; }

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("counter", counter);
  }

 private:
  Ref<QuestManager> Quests_;
  bool temp_ = false;
};

}  // namespace wildkin
