#pragma once
// A prop shot that creeps forward a fixed step each frame and knocks out an
// object named "Cube"; it lasts 10 s at most.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class Bullet : public Component {
 public:
  static constexpr float kLifetime = 10.0f;
  static constexpr float kStepPerFrame = 0.1f;  // per frame, not per second
  static constexpr const char* kTargetName = "Cube";

  bool shoot() const { return shoot_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  template <class V>
  void Reflect(V&) {}

 private:
  bool shoot_ = false;
};

}  // namespace wildkin
