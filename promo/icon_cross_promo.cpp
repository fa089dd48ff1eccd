/*
 * Picks an icon from the feed's lists, shows its cached picture and opens its store link when
 * asked. PromoLinks must have run first: it fills the lists and starts the download that caches
 * the pictures. showPopUp then draws an index, hands it to Show_IconPromo and loads the sprite,
 * passing over icons that playLink has marked as followed in the saved progress.
 */
#include "promo/icon_cross_promo.h"

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/io/links.h"
#include "promo/promo_pictures.h"
#include "promo/show_icon_promo.h"
#include "game/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Icon_CrossPromo);

namespace {

constexpr const char* kOwner = "Icon_CrossPromo";

// The entries are matched by position, and all three setters have the same signature, so swapping
// two of them would still compile.
constexpr PromoSlotKeys kKeys{&SavedProgress::SetIconStoreLink, &SavedProgress::SetIconImgLink,
                              &SavedProgress::GetIconImageName, &SavedProgress::SetIconImageName};

}  // namespace

void Icon_CrossPromo::Start() { ins = this; }

void Icon_CrossPromo::PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks) {
  // Set before the lists are checked, so a feed with too few pictures still counts as read.
  listsTaken_ = true;
  if (!PromoPictures::TakeLists(storeIds, imgLinks, store_Ids, img_Links, kKeys, kOwner)) return;
  StartRoutine(PromoPictures::Download(img_Links, store_Ids.size(), kKeys, kOwner));
}

void Icon_CrossPromo::showPopUp(const Ref<Image>& IconImage) {
  if (!listsTaken_) return;  // no feed read in this run
  const int n = static_cast<int>(img_Links.size());
  if (n == 0) return;
  while (true) {
    int i = PromoPictures::Choose(n);
    // Steps past the icon shown last and wraps at the end: with n = 3 and current_No = 2, drawing
    // 2 gives 0. With a single icon the step leads back to 0, so that icon can repeat.
    if (i == current_No) i = i + 1 >= n ? 0 : i + 1;
    random_No = i;
    current_No = i;
    if (!Show_IconPromo::ins) return;
    Show_IconPromo::ins->storeLinkNo = i;
    Log::Infof("RandomNo {}", i);
    if (SavedProgress::GetIconImageClick(i) != 1) {
      std::shared_ptr<Sprite> sprite = PromoPictures::LoadSprite(SavedProgress::GetIconImageName(i));
      if (sprite && IconImage) {
        IconImage->sprite = std::move(sprite);
        IconImage->gameObject().SetActive(true);
      }
      return;
    }
    Log::Info("Clicked");
    ++clicked;
    // This bounds the loop: clicked grows on every pass that gets here, so one call passes over at
    // most n followed icons.
    if (clicked >= n) return;
  }
}

void Icon_CrossPromo::destroyPopUp() {}

void Icon_CrossPromo::playLink(int no) {
  Log::Info(std::to_string(no));
  // The index is checked against this run's list, which may be shorter than the one the icon was
  // chosen from or still empty.
  if (no < 0 || no >= static_cast<int>(store_Ids.size())) {
    Log::Warningf("Icon_CrossPromo: no store link for icon {} in this run", no);
    return;
  }
  Links::Open(store_Ids[static_cast<size_t>(no)]);
  SavedProgress::SetIconImageClick(no, 1);
}

}  // namespace wildkin
