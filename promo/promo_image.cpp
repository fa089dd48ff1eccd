/*
 * Shows the pop-up promotions in two widgets, a small one and a full-screen one, and opens their
 * store links. Start registers the component and hides both widgets. PromoLinks takes the feed's
 * lists and starts the download that fills the picture cache; showPopUp then draws an index and
 * shows that picture if it can be loaded. The small promotion's link is looked up through
 * random_No, while the full-screen one keeps a copy of its own.
 */
#include "promo/promo_image.h"

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/io/links.h"
#include "promo/promo_pictures.h"
#include "game/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Promo_Image);

namespace {

constexpr const char* kOwner = "Promo_Image";

// The name getter and setter must belong to the same kind of promotion: Download reads one to see
// whether a slot is taken and writes the other to claim it.
constexpr PromoSlotKeys kKeys{&SavedProgress::SetStoreLink, &SavedProgress::SetImgLink, &SavedProgress::GetImageName,
                              &SavedProgress::SetImageName};

void ShowPicture(const Ref<Image>& widget, bool on) {
  if (widget) widget->gameObject().SetActive(on);
}

}  // namespace

void Promo_Image::Start() {
  ins = this;
  PromoPopUp::live = this;
  ShowPicture(promoImage, false);
  ShowPicture(Interst_promoImage, false);
}

void Promo_Image::PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks) {
  if (!PromoPictures::TakeLists(storeIds, imgLinks, store_Ids, img_Links, kKeys, kOwner)) return;
  // Download takes the addresses by value, so replacing img_Links while the routine is suspended
  // does not disturb it.
  StartRoutine(PromoPictures::Download(img_Links, store_Ids.size(), kKeys, kOwner));
}

void Promo_Image::OnDestroy() {
  // Cleared only if it still points here, so destroying an old component does not unregister a
  // newer one that started in the meantime.
  if (PromoPopUp::live.value() == this) PromoPopUp::live = nullptr;
}

bool Promo_Image::showPopUp(int PromoType) {
  if (img_Links.empty()) return false;  // no feed read in this run
  random_No = PromoPictures::Choose(static_cast<int>(img_Links.size()));
  // A picture past the link list has no store page to open.
  if (random_No >= static_cast<int>(store_Ids.size())) return false;
  // A slot with no saved picture name gives an empty name, which LoadSprite rejects, so the
  // promotion counts as not cached.
  std::shared_ptr<Sprite> sprite = LoadSprite(SavedProgress::GetImageName(random_No));
  if (!sprite) return false;
  if (PromoType != kFullScreenPromo && PromoType != kSmallPromo) return false;  // shows nothing
  const Ref<Image>& widget = PromoType == kFullScreenPromo ? Interst_promoImage : promoImage;
  if (!widget) {
    Log::Warningf("Promo_Image: no picture widget assigned for promo type {}", PromoType);
    return false;
  }
  widget->gameObject().SetActive(true);
  widget->sprite = std::move(sprite);
  // Copied because a later small promotion changes random_No; the full-screen picture must still
  // open its own store page.
  if (PromoType == kFullScreenPromo) Interst_storeLink = store_Ids[static_cast<size_t>(random_No)];
  return true;
}

void Promo_Image::destroyPromo() { ShowPicture(promoImage, false); }

void Promo_Image::destroyInterstPromo() { ShowPicture(Interst_promoImage, false); }

void Promo_Image::playLink() {
  if (random_No < 0 || random_No >= static_cast<int>(store_Ids.size())) return;
  Links::Open(store_Ids[static_cast<size_t>(random_No)]);
}

void Promo_Image::play_InterstLink() {
  if (!Interst_storeLink.empty()) Links::Open(Interst_storeLink);
}

bool Promo_Image::SaveTexture(const Texture& texture, const std::string& imgname) {
  return PromoPictures::SaveTexture(texture, imgname);
}

std::shared_ptr<Sprite> Promo_Image::LoadSprite(const std::string& name) { return PromoPictures::LoadSprite(name); }

}  // namespace wildkin
