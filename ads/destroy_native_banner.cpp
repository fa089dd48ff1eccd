/*
 * Listens to its button only while enabled; a click asks the live controller to drop the banner,
 * then the promo image, and does nothing when no controller exists.
 */
#include "ads/destroy_native_banner.h"

#include "ads/ad_button.h"
#include "ads/ads_sequence.h"
#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(DestroyNativeBanner);

void DestroyNativeBanner::OnEnable() { listener_ = AddClick(*this); }
void DestroyNativeBanner::OnDisable() { RemoveClick(*this, listener_); }
void DestroyNativeBanner::OnButtonClick() {
  if (!AdsSequence::instance) return;
  AdsSequence::instance->DestroyBannerAds();
  AdsSequence::instance->NativeDestroy();
}

}  // namespace wildkin
