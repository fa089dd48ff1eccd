#include "ads/show_native_banner.h"

#include "ads/ads_sequence.h"
#include "platform/content/component_registry.h"
#include "promo/promo_image.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(ShowNativeBanner);

void ShowNativeBanner::OnEnable() {
  if (Promo_Image::ins) Promo_Image::ins->showPopUp(Promo_Image::kSmallPromo);
  if (AdsSequence::instance) AdsSequence::instance->ShowBannerAds(BanerArgue);
}

void ShowNativeBanner::OnDisable() {
  if (Promo_Image::ins) Promo_Image::ins->destroyPromo();
  if (AdsSequence::instance) AdsSequence::instance->DestroyBannerAds();
}

}  // namespace wildkin
