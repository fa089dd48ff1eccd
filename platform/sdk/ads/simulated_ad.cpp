/*
 * Moves an ad through its states: Load takes it to Loading, the answer to Loaded or back to Idle,
 * Show to Showing, Finish to Done, and Destroy ends it for good. Events run as tasks on
 * AdSdkThread, each holding a shared pointer to the ad, so the ad must be owned by a shared_ptr,
 * as Create provides. The ad's mutex is released before listeners or SimulatedAds are called,
 * which lets a handler call back into the same ad.
 */
#include "platform/sdk/ads/simulated_ad.h"

#include <utility>

#include "platform/sdk/ads/ad_sdk_thread.h"
#include "platform/sdk/ads/simulated_ads.h"

namespace wildkin {

namespace {
constexpr const char* kInvalidUnitText = "Invalid ad unit id";
}  // namespace

std::shared_ptr<SimulatedAd> SimulatedAd::Create(std::string network, SimulatedAdKind kind, std::string unitId) {
  return std::make_shared<SimulatedAd>(std::move(network), kind, std::move(unitId));
}

SimulatedAd::SimulatedAd(std::string network, SimulatedAdKind kind, std::string unitId)
    : network_(std::move(network)), kind_(kind), unitId_(std::move(unitId)) {}

void SimulatedAd::SetListener(SimulatedAdListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

template <class Pick>
void SimulatedAd::Deliver(double delaySeconds, Pick pick) {
  // The destroyed check is made when the task runs, not when it is queued, so events still waiting
  // at Destroy are dropped.
  AdSdkThread::Schedule(delaySeconds, [self = shared_from_this(), pick = std::move(pick)] {
    SimulatedAdListener listener;
    {
      std::lock_guard lock(self->mutex_);
      if (self->state_ == State::Destroyed) return;
      listener = self->listener_;
    }
    pick(listener);
  });
}

void SimulatedAd::Load(std::vector<std::string> keywords) {
  const SimulatedAdBehaviour behaviour = SimulatedAds::Config().Behaviour(network_);
  uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    // A playing ad cannot be reloaded, but one that is Done can, which is how a placement is used
    // again after its show.
    if (state_ == State::Destroyed || state_ == State::Showing) return;
    state_ = State::Loading;
    // With two loads under way, the first holds generation 1 and the second 2; when the first
    // answer arrives it finds 2 and gives up, so only the second reports.
    generation = ++loadGeneration_;
  }
  SimulatedAds::Journal({network_, kind_ == SimulatedAdKind::Rewarded ? "rewarded" : "interstitial", unitId_,
                         std::move(keywords)});
  AdSdkThread::Schedule(behaviour.loadDelaySeconds, [self = shared_from_this(), generation, behaviour] {
    // An ad for no unit id never fills, as with the real networks.
    const bool invalid = self->unitId_.empty();
    // The draw comes last, so an invalid id or a forced failure does not use up a random number
    // and shift later fills.
    const bool filled = !invalid && !behaviour.failLoads && SimulatedAds::DrawFill(behaviour.fillRate);
    SimulatedAdListener listener;
    {
      std::lock_guard lock(self->mutex_);
      if (self->state_ != State::Loading || self->loadGeneration_ != generation) return;
      self->state_ = filled ? State::Loaded : State::Idle;
      listener = self->listener_;
    }
    if (filled) {
      if (listener.loaded) listener.loaded();
    } else if (listener.failedToLoad) {
      listener.failedToLoad(invalid ? kInvalidUnitText : behaviour.failureText);
    }
  });
}

bool SimulatedAd::IsLoaded() const {
  std::lock_guard lock(mutex_);
  return state_ == State::Loaded;
}

bool SimulatedAd::Show() {
  const SimulatedAdBehaviour behaviour = SimulatedAds::Config().Behaviour(network_);
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Loaded) return false;
  }
  // When another ad holds the screen this one stays Loaded and can be shown later.
  if (!SimulatedAds::Present(shared_from_this(), behaviour.showSeconds)) return false;
  {
    std::lock_guard lock(mutex_);
    state_ = State::Showing;
  }
  Deliver(0.0, [](const SimulatedAdListener& l) {
    if (l.opening) l.opening();
  });
  if (behaviour.autoFinish)
    AdSdkThread::Schedule(behaviour.showSeconds, [self = shared_from_this(), watched = behaviour.rewardOnFinish] {
      self->Finish(watched);
    });
  return true;
}

void SimulatedAd::Finish(bool watchedToEnd) {
  const SimulatedAdBehaviour behaviour = SimulatedAds::Config().Behaviour(network_);
  {
    std::lock_guard lock(mutex_);
    if (state_ != State::Showing) return;  // closed already: one ending per show
    state_ = State::Done;
  }
  // The screen is freed before the events go out, so a closed handler can show another ad at once.
  SimulatedAds::Dismiss(this);
  const bool earned = watchedToEnd && kind_ == SimulatedAdKind::Rewarded;
  // A rewarded ad watched to the end gives one reward event, or two with duplicateRewardEvent, and
  // then closed(true). Closed early it gives none, only closed(false).
  const int rewardEvents = earned ? (behaviour.duplicateRewardEvent ? 2 : 1) : 0;
  Deliver(0.0, [rewardEvents, watchedToEnd](const SimulatedAdListener& l) {
    for (int i = 0; i < rewardEvents; ++i)
      if (l.earnedReward) l.earnedReward();
    if (l.closed) l.closed(watchedToEnd);
  });
}

void SimulatedAd::Destroy() {
  {
    std::lock_guard lock(mutex_);
    state_ = State::Destroyed;
    listener_ = {};
  }
  SimulatedAds::Dismiss(this);
}

}  // namespace wildkin
