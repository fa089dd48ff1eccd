/*
 * Passes an icon slot's enabling, disabling and button press on to Icon_CrossPromo, along with its
 * picture or link number; without an Icon_CrossPromo instance all three do nothing.
 */
#include "promo/show_icon_promo.h"

#include "platform/content/component_registry.h"
#include "promo/icon_cross_promo.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Show_IconPromo);

void Show_IconPromo::Awake() { ins = this; }

void Show_IconPromo::OnEnable() {
  if (Icon_CrossPromo::ins) Icon_CrossPromo::ins->showPopUp(IconImage);
}

void Show_IconPromo::OnDisable() {
  if (Icon_CrossPromo::ins) Icon_CrossPromo::ins->destroyPopUp();
}

void Show_IconPromo::Showgame() {
  if (Icon_CrossPromo::ins) Icon_CrossPromo::ins->playLink(storeLinkNo);
}

}  // namespace wildkin
