#pragma once
// An icon slot: shows a promo icon while it is enabled, and its button opens
// the icon's store page.

#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"

namespace wildkin {

class Show_IconPromo : public Component {
 public:
  Ref<Image> IconImage;  // the slot's picture
  // Icon whose link the slot opens; set by Icon_CrossPromo::showPopUp.
  int storeLinkNo = 0;

  // The slot that woke last.
  static inline SingleInstance<Show_IconPromo> ins;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The icon's button.
  void Showgame();

  template <class V>
  void Reflect(V& v) {
    v("IconImage", IconImage);
    v("storeLinkNo", storeLinkNo);
  }

  static void Methods(MethodTable& m) { m.Add("Showgame", &Show_IconPromo::Showgame); }
};

}  // namespace wildkin
