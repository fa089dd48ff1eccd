#pragma once
// What every network adapter shares: the controller's test-mode flag and
// reward event reached through AdsSequence::instance, and the carrying of SDK
// events to the main thread. SDK handlers run on the SDK's own thread; an
// adapter wraps each of them with OnMain, so its state, the loaded statuses
// and the reward event change only on the main thread (once per frame, when
// the engine drains MainThread), and never after the adapter is gone.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/main_thread.h"

namespace wildkin {

class AdsAdapter {
 public:
  AdsAdapter() = default;
  AdsAdapter(const AdsAdapter&) = delete;
  AdsAdapter& operator=(const AdsAdapter&) = delete;
  virtual ~AdsAdapter() = default;

 protected:
  // The controller's test mode; false without a controller.
  static bool TestAds();
  // Raises the controller's reward event; nothing without a controller.
  static void RaiseReward();

  // A handler safe to call from any thread: it posts `fn` to the main thread,
  // where it runs only if this adapter still lives.
  template <class... Args, class Fn>
  std::function<void(Args...)> OnMain(Fn fn) const {
    return [life = std::weak_ptr<const bool>(life_), fn = std::move(fn)](Args... args) {
      MainThread::Post([life, fn, args...] {
        if (life.lock()) fn(args...);
      });
    };
  }

  // A reward handler for one ad (or one show): raises the reward event for
  // its first earned reward only, however often the SDK reports it.
  std::function<void()> RewardOnce() const;

 private:
  std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
};

}  // namespace wildkin
