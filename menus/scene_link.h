#pragma once
// A button's way to another scene by name (the selection scenes' way back
// to the main menu).

#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class SceneLink : public Component {
 public:
  std::string scene = "MainMenu";

  void Go();

  template <class V>
  void Reflect(V& v) {
    v("scene", scene);
  }

  static void Methods(MethodTable& m) { m.Add("Go", &SceneLink::Go); }
};

}  // namespace wildkin
