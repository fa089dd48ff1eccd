#pragma once
// The close button of a panel that carries a banner and the small promo
// image: removes both.

#include "platform/engine/component.h"
#include "platform/ui/ui_event.h"

namespace wildkin {

class DestroyNativeBanner : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnButtonClick();

  static void Methods(MethodTable& m) { m.Add("OnButtonClick", &DestroyNativeBanner::OnButtonClick); }

 private:
  ListenerId listener_ = 0;
};

}  // namespace wildkin
