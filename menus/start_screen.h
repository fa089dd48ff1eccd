#pragma once
// The start scene's move on: `next` loads the scene at build index 1 (the
// main menu). The screen moves on by itself after `autoNextAfter` seconds,
// but never while `holdWhileShown` (the consent panel) is up: the panel lives
// in this scene, so leaving would drop the question unanswered.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace wildkin {

class StartScreen : public Component {
 public:
  static constexpr int kNextBuildIndex = 1;

  float autoNextAfter = 1.5f;          // seconds of game time; 0 or less waits for `next`
  Ref<GameObject> holdWhileShown;      // optional; the move waits while it is active

  void Start() override;
  void next();

  template <class V>
  void Reflect(V& v) {
    v("autoNextAfter", autoNextAfter);
    v("holdWhileShown", holdWhileShown);
  }

  static void Methods(MethodTable& m) { m.Add("next", &StartScreen::next); }

 private:
  Routine NextLater();
  bool left_ = false;  // one move per visit, however it was asked for
};

}  // namespace wildkin
