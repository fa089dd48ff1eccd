#pragma once
// The start scene's move on: `next` loads the scene at build index 1 (the
// main menu). Until the analytics start-up offers its own `next` on this
// scene, the screen moves on by itself after `autoNextAfter` seconds.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace wildkin {

class StartScreen : public Component {
 public:
  static constexpr int kNextBuildIndex = 1;

  float autoNextAfter = 1.5f;  // seconds of game time; 0 or less waits for `next`

  void Start() override;
  void next();

  template <class V>
  void Reflect(V& v) {
    v("autoNextAfter", autoNextAfter);
  }

  static void Methods(MethodTable& m) { m.Add("next", &StartScreen::next); }

 private:
  Routine NextLater();
  bool left_ = false;  // one move per visit, however it was asked for
};

}  // namespace wildkin
