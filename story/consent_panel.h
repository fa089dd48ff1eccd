#pragma once
// The privacy consent screen: shown at start until the player agrees, with
// buttons to agree, to leave the app and to read the privacy policy.

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {


class ConsentPanel : public Component {
 public:
  Ref<GameObject> panel;  // the consent panel; shown only while consent is not given
  std::string policyLink = "https://wildkin.example/privacy";

  // Leaving the app is the platform's job (the phone's activity, the
  // desktop window). Whoever owns the process may install this; while it is
  // empty an exit ends the run through the engine (Application::Quit).
  static std::function<void()> quitApplication;

  void Start() override;

  // Agree button: consent given, panel hidden.
  void Agree();
  // Exit button: leaves the application through quitApplication.
  void Exit();
  // Link button: opens the privacy policy page.
  void OpenPolicy();

  template <class V>
  void Reflect(V& v) {
    v("panel", panel);
    v("policyLink", policyLink);
  }

  static void Methods(MethodTable& m) {
    m.Add("Agree", &ConsentPanel::Agree).Add("Exit", &ConsentPanel::Exit).Add("OpenPolicy", &ConsentPanel::OpenPolicy);
  }
};

}  // namespace wildkin
