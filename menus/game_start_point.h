#pragma once
// The switch between the two screens of the main menu scene: the main menu
// and the animal selection screen. The scene always opens on the main menu.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class gameStartPoint : public Component {
 public:
  Ref<GameObject> MainMenu;  // root of the main menu panels
  Ref<GameObject> InApp;     // root of the animal selection screen

  void Start() override;

  void gotoMainMenu();
  void gotoInApp();

  template <class V>
  void Reflect(V& v) {
    v("MainMenu", MainMenu);
    v("InApp", InApp);
  }

  static void Methods(MethodTable& m) {
    m.Add("gotoMainMenu", &gameStartPoint::gotoMainMenu).Add("gotoInApp", &gameStartPoint::gotoInApp);
  }
};

}  // namespace wildkin
