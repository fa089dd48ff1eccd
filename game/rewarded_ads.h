#pragma once
// The rewarded-video service that game screens ask for a video, and the event
// raised when a video was watched to its end. The ad mediation installs itself
// as `service`; with none installed a request does nothing and no reward comes.

#include "platform/engine/event.h"

namespace wildkin {

class RewardedAds {
 public:
  // Placement value of every in-game rewarded request.
  static constexpr int kOnRewardPlacement = 3;

  virtual ~RewardedAds() = default;

  // Tries to show a rewarded video; the outcome arrives only through
  // onRewardedVideoAdCompletedEvent (a video closed early raises nothing).
  virtual void ShowRewardedAds(int placement) = 0;
  virtual bool IsRewardedReady() = 0;

  // The installed service, or null (no ads). Not owned.
  static inline RewardedAds* service = nullptr;

  // Raised on the main thread for every video watched to its end; each
  // subscribed screen grants whatever it asked for, if it asked.
  static inline Event<> onRewardedVideoAdCompletedEvent;

  // Asks the installed service; false (and nothing happens) without one.
  static bool Request(int placement);
  // False without a service.
  static bool Ready();
};

}  // namespace wildkin
