#pragma once
// Keeps the rewarded networks loading: the first reload 10 s after start,
// then one every 5 s, while the device had a network at start.

#include "platform/engine/component.h"

namespace wildkin {

class LoadRewarded : public Component {
 public:
  static constexpr float kFirstDelay = 10.0f;
  static constexpr float kPeriod = 5.0f;

  float interval = kFirstDelay;  // seconds until the next reload

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("interval", interval);
  }
};

}  // namespace wildkin
