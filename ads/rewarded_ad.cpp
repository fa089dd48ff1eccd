/*
 * Listens to its button only while enabled and hands argu to the live controller on a click, which
 * does nothing without one.
 */
#include "ads/rewarded_ad.h"

#include "ads/ad_button.h"
#include "ads/ads_sequence.h"
#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Rewarded_ad);

void Rewarded_ad::OnEnable() { listener_ = AddClick(*this); }
void Rewarded_ad::OnDisable() { RemoveClick(*this, listener_); }
void Rewarded_ad::OnButtonClick() {
  if (AdsSequence::instance) AdsSequence::instance->ShowRewardedAds(argu);
}

}  // namespace wildkin
