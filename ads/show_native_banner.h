#pragma once
// A panel that carries a banner and the small promo image exactly while it is
// enabled.

#include "platform/engine/component.h"

namespace wildkin {

class ShowNativeBanner : public Component {
 public:
  int Nativeargu = 0;  // not read
  int BanerArgue = 0;  // banner kind: 0 positioned, 1 top

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("Nativeargu", Nativeargu);
    v("BanerArgue", BanerArgue);
  }
};

}  // namespace wildkin
