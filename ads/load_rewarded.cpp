/*
 * Counts interval down by frame time and asks the live controller for a reload each time it runs
 * out.
 */
#include "ads/load_rewarded.h"

#include "ads/ads_sequence.h"
#include "platform/content/component_registry.h"
#include "platform/engine/game_time.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(LoadRewarded);

void LoadRewarded::Start() { interval = kFirstDelay; }

void LoadRewarded::Update() {
  if (interval > 0.0f) {
    interval -= Time::deltaTime;
    return;
  }
  // Restarted before the network check, so an offline device also waits a full period.
  interval = kPeriod;
  if (AdsSequence::Internet_Available && AdsSequence::instance) AdsSequence::instance->LoadRewarded();
}

}  // namespace wildkin
