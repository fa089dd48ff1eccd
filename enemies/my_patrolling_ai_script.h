#pragma once
// A simple wandering creature: idles, turns to a random heading, walks
// straight ahead for a while, and turns again whenever it bumps into
// something other than the ground.

#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class MyPatrollingAIScript : public Component {
 public:
  static constexpr float kCrossFade = 0.2f;  // seconds
  // Whole-degree headings, both ends included.
  static constexpr int kMinHeading = 45;
  static constexpr int kMaxHeading = 134;

  float speed = 4.0f;  // units per second
  std::string movingAnimation;  // legacy clips on mainModel; empty: none
  std::string idleAnimation;
  Ref<GameObject> mainModel;  // plays the clips; this object when unset
  float idleDuration = 2.0f;  // seconds
  float moveDuration = 3.0f;  // seconds
  bool freeze = false;        // holds the creature idle

  // 0 idle, 1 moving.
  int currentState() const { return state; }
  // Seconds spent in the current state.
  float timeInState() const { return wait; }

  // Picks a new heading and starts walking.
  void Turn();
  void GoIdle();

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;

  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("movingAnimation", movingAnimation);
    v("idleAnimation", idleAnimation);
    v("mainModel", mainModel);
    v("idleDuration", idleDuration);
    v("moveDuration", moveDuration);
    v("freeze", freeze);
  }

  static void Methods(MethodTable& m) {
    m.Add("Turn", &MyPatrollingAIScript::Turn).Add("GoIdle", &MyPatrollingAIScript::GoIdle);
  }

 private:
  void CrossFade(const std::string& clip) const;

  int state = 0;
  float wait = 0.0f;
};

}  // namespace wildkin
