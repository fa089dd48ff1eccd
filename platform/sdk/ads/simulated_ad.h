#pragma once
// One simulated full-screen ad object of an ad SDK: made for a unit id, loaded
// with a request, shown once, with loaded / failed / opening / earned-reward /
// closed events delivered on the SDK thread (AdSdkThread). The network
// stand-ins (admob_sdk.h, facebook_sdk.h, ...) wrap it in their own vocabulary.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wildkin {

enum class SimulatedAdKind { Interstitial, Rewarded };

// Handlers run on the SDK thread. Unset ones are skipped.
struct SimulatedAdListener {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opening;  // the ad starts to play
  std::function<void()> earnedReward;
  std::function<void(bool watchedToEnd)> closed;
};

class SimulatedAd : public std::enable_shared_from_this<SimulatedAd> {
 public:
  static std::shared_ptr<SimulatedAd> Create(std::string network, SimulatedAdKind kind, std::string unitId);

  void SetListener(SimulatedAdListener listener);
  // Asks for an ad; a load under way is replaced; an empty unit id never
  // fills. Thread-safe.
  void Load(std::vector<std::string> keywords = {});
  bool IsLoaded() const;
  // Starts a loaded ad; false when none is loaded or another ad is on screen.
  bool Show();
  // No event is delivered after this; a showing ad leaves the screen.
  void Destroy();

  // The viewer closes the ad, or it ran to its end (see SimulatedAds).
  void Finish(bool watchedToEnd);

  const std::string& network() const { return network_; }
  const std::string& unitId() const { return unitId_; }
  SimulatedAdKind kind() const { return kind_; }

  SimulatedAd(std::string network, SimulatedAdKind kind, std::string unitId);

 private:
  enum class State { Idle, Loading, Loaded, Showing, Done, Destroyed };

  // Runs `pick(listener)` on the SDK thread unless the ad was destroyed.
  template <class Pick>
  void Deliver(double delaySeconds, Pick pick);

  const std::string network_;
  const SimulatedAdKind kind_;
  const std::string unitId_;
  mutable std::mutex mutex_;
  State state_ = State::Idle;
  uint64_t loadGeneration_ = 0;  // a newer load voids the answer to an older one
  SimulatedAdListener listener_;
};

}  // namespace wildkin
