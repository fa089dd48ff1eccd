/*
 * Enabling shows the promo image and then requests the banner; disabling removes them in the same
 * order. Each service is looked up anew, and the absence of one does not stop the other.
 */
#include "ads/show_native_banner.h"

#include "ads/ads_sequence.h"
#include "platform/content/component_registry.h"
#include "game/promo_pop_up.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(ShowNativeBanner);

void ShowNativeBanner::OnEnable() {
  if (PromoPopUp* promo = PromoPopUp::live) promo->showPopUp(PromoPopUp::kSmallPromo);
  if (AdsSequence::instance) AdsSequence::instance->ShowBannerAds(BanerArgue);
}

void ShowNativeBanner::OnDisable() {
  if (PromoPopUp* promo = PromoPopUp::live) promo->destroyPromo();
  if (AdsSequence::instance) AdsSequence::instance->DestroyBannerAds();
}

}  // namespace wildkin
