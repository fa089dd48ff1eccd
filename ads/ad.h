#pragma once
// A button that shows an interstitial for its placement when tapped.

#include "platform/engine/component.h"
#include "platform/ui/ui_event.h"

namespace wildkin {

class Ad : public Component {
 public:
  int argu = 0;  // placement (AdsPlacement 0..4) of the interstitial

  void OnEnable() override;
  void OnDisable() override;
  void OnButtonClick();

  template <class V>
  void Reflect(V& v) {
    v("argu", argu);
  }
  static void Methods(MethodTable& m) { m.Add("OnButtonClick", &Ad::OnButtonClick); }

 private:
  ListenerId listener_ = 0;
};

}  // namespace wildkin
