#pragma once
// The pop-up promotion: a small promo image shown on panels that also carry a
// banner, and a full-screen promo image that the ad mediation shows as one of
// its interstitials. Pictures come from the promotion feed, are cached as PNG
// files in the data folder and only cached pictures are shown; tapping one
// opens its store link.

#include <memory>
#include <string>
#include <vector>

#include "game/promo_pop_up.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/net/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"

namespace wildkin {

class Promo_Image : public Component, public PromoPopUp {
 public:

  Ref<Image> promoImage;          // the small promo image
  Ref<Image> Interst_promoImage;  // the full-screen promo image

  // The feed's lists of this run, by promotion index; empty until the feed
  // was read.
  std::vector<std::string> store_Ids;
  std::vector<std::string> img_Links;
  int random_No = 0;              // promotion chosen last
  std::string Interst_storeLink;  // store link of the full-screen promotion on screen

  // The live component, set when it starts.
  static inline SingleInstance<Promo_Image> ins;

  void Start() override;
  void OnDestroy() override;

  // Takes the feed's lists (saving them under "storeLink"/"imgLink" + n) and
  // starts downloading the pictures, one at a time.
  void PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks);
  // Shows a random cached promotion: kSmallPromo or kFullScreenPromo. False
  // when nothing was shown (no feed this run, picture not cached).
  bool showPopUp(int PromoType) override;
  // Hide the small / the full-screen promo image.
  void destroyPromo() override;
  void destroyInterstPromo();
  // For the pictures' buttons: open the link of the promotion chosen last /
  // of the full-screen promotion on screen.
  void playLink();
  void play_InterstLink();

  // Cache file operations, shared with the icon promotion.
  static bool SaveTexture(const Texture& texture, const std::string& imgname);
  static std::shared_ptr<Sprite> LoadSprite(const std::string& name);

  template <class V>
  void Reflect(V& v) {
    v("promoImage", promoImage);
    v("Interst_promoImage", Interst_promoImage);
  }

  static void Methods(MethodTable& m) {
    m.Add("showPopUp", &Promo_Image::showPopUp)
        .Add("destroyPromo", &Promo_Image::destroyPromo)
        .Add("destroyInterstPromo", &Promo_Image::destroyInterstPromo)
        .Add("playLink", &Promo_Image::playLink)
        .Add("play_InterstLink", &Promo_Image::play_InterstLink);
  }
};

}  // namespace wildkin
