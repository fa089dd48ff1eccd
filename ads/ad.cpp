/*
 * Turns a tap on the object's button into an interstitial request to the ads controller, doing
 * nothing when no controller exists.
 */
#include "ads/ad.h"

#include "ads/ad_button.h"
#include "ads/ads_sequence.h"
#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Ad);

void Ad::OnEnable() { listener_ = AddClick(*this); }
void Ad::OnDisable() { RemoveClick(*this, listener_); }
void Ad::OnButtonClick() {
  if (AdsSequence::instance) AdsSequence::instance->ShowInterstitialAds(argu);
}

}  // namespace wildkin
