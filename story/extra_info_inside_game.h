#pragma once
// A one-time in-game hint: some seconds into the quest it was written for,
// it takes the animal out of play, shows a text and a pointing hand, and
// once closed it is never offered again (remembered in the progress store by
// the hint's position in Info).

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"
#include "story/story_records.h"

namespace wildkin {

class extraInfoInsideGame : public Component {
 public:
  std::vector<extraInfo> Info = std::vector<extraInfo>(4);
  Ref<GameObject> infoPnl;   // the hint panel
  Ref<Text> InfoField;
  float waitTime = 10.0f;    // game seconds from the scene start to the hint
  int Level = 0;             // position in Info of the current quest's hint

  void Start() override;

  // Close button of the hint panel.
  void CloseInfo();

  template <class V>
  void Reflect(V& v) {
    v("Info", Info);
    v("infoPnl", infoPnl);
    v("InfoField", InfoField);
    v("waitTime", waitTime);
    v("Level", Level);
  }

  static void Methods(MethodTable& m) { m.Add("CloseInfo", &extraInfoInsideGame::CloseInfo); }

 private:
  Routine ShowInfo();
};

}  // namespace wildkin
