#pragma once
// A button that asks for a rewarded video when tapped; the reward itself goes
// to the screens subscribed to the reward event.

#include "platform/engine/component.h"
#include "platform/ui/ui_event.h"

namespace wildkin {

class Rewarded_ad : public Component {
 public:
  int argu = 3;  // placement; only onReward (3) has a rewarded list

  void OnEnable() override;
  void OnDisable() override;
  void OnButtonClick();

  template <class V>
  void Reflect(V& v) {
    v("argu", argu);
  }
  static void Methods(MethodTable& m) { m.Add("OnButtonClick", &Rewarded_ad::OnButtonClick); }

 private:
  ListenerId listener_ = 0;
};

}  // namespace wildkin
