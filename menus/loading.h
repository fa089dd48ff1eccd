#pragma once
// The loading screen: shows a random tip, waits a second, then loads the
// game scene in the background and logs the load's progress each frame.

#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace wildkin {

struct Image;
struct Text;

class loading : public Component {
 public:
  static constexpr float kTipSeconds = 1.0f;  // the tip alone on screen before the load starts

  Ref<GameObject> tipsPnl;         // optional; without it no tip is shown
  Ref<Image> LoadingBar;           // declared for the screen's look; not driven
  Ref<Text> tipsTextField;         // where the tip is written
  std::vector<std::string> Tips;   // one is shown at random
  AsyncOperationPtr AO;            // the running load of the game scene; empty until it starts

  void Start() override;
  void Update() override;

  // Starts loading the scene in the background and keeps the handle in AO.
  void LoadLevel(const std::string& LevelID);

  template <class V>
  void Reflect(V& v) {
    v("tipsPnl", tipsPnl);
    v("LoadingBar", LoadingBar);
    v("tipsTextField", tipsTextField);
    v("Tips", Tips);
  }

  static void Methods(MethodTable& m) { m.Add("LoadLevel", &loading::LoadLevel); }

 private:
  Routine ShowTipThenLoad();
};

}  // namespace wildkin
