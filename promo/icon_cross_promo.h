#pragma once
// The icon promotion: chooses one promo icon for the icon slot, avoiding the
// icon shown last and, for good, every icon the player already followed.
// Pictures are downloaded and cached like the pop-up promotion's.

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/ui/image.h"

namespace wildkin {

class Icon_CrossPromo : public Component {
 public:
  // The feed's icon lists of this run, by icon index; empty until read.
  std::vector<std::string> store_Ids;
  std::vector<std::string> img_Links;
  int random_No = 0;  // icon chosen last
  // Followed icons met while choosing, over the component's life.
  int clicked = 0;

  static inline SingleInstance<Icon_CrossPromo> ins;
  // Icon shown last, shared by every instance; 0 at app start.
  static inline EngineOwned<int> current_No = 0;

  void Start() override;

  // Takes the feed's icon lists (saved under "IconStoreLink"/"IconImgLink"
  // + n) and starts downloading the icons.
  void PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks);
  // Chooses an icon and shows it in `IconImage` when it is cached; the
  // choice is also handed to the icon slot that woke last.
  void showPopUp(const Ref<Image>& IconImage);
  // The slot was hidden; nothing to undo.
  void destroyPopUp();
  // Opens icon `no`'s store link and remembers that it was followed.
  void playLink(int no);

  template <class V>
  void Reflect(V& v) {
    v("clicked", clicked);
  }

  static void Methods(MethodTable& m) {
    m.Add("destroyPopUp", &Icon_CrossPromo::destroyPopUp).Add("playLink", &Icon_CrossPromo::playLink);
  }

 private:
  bool listsTaken_ = false;
};

}  // namespace wildkin
