#pragma once
// A simple follower (the kid, or a mate or kid found at a checkpoint): idles
// near its master and walks, or runs when far behind, until it is close again.

#include <array>
#include <string>

#include "game/follower.h"
#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/object.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class FollowPlayer : public Component, public Follower {
 public:
  // The follower's own states. The companion AI has a state enum of the same
  // name with other values, so this one lives in the class.
  enum class AIStatef { Pausing = 1, Idle = 2, FollowMaster = 3 };
  friend constexpr auto EnumNames(AIStatef) {
    return std::array{EnumName{1, "Pausing"}, EnumName{2, "Idle"}, EnumName{3, "FollowMaster"}};
  }

  TransformRef master;          // whom to follow; without one the follower does nothing
  Ref<GameObject> mainModel;    // carries the animation; own object when unset
  bool useMecanim = false;      // animator parameter "run" (true) or legacy clips (false)
  bool isMate = false;          // this follower is the mate
  Ref<Animator> animator;       // mainModel's animator, taken at start when useMecanim
  float detectRange = 50.0f;    // beyond half of it the follower runs
  float startFollowDistance = 2.0f;
  float masterDistance = 1.0f;  // a following follower stops within this
  float RunSpeed = 7.0f;
  float WalkSpeed = 3.0f;
  float speed = 3.0f;
  std::string movingAnimation;  // clip names on mainModel's Animation; empty plays none
  std::string idleAnimation;
  bool freeze = false;          // set while the kid is taken out of play
  AIStatef followState = AIStatef::Idle;

  void Start() override;
  void SetFreeze(bool on) override { freeze = on; }
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("master", master);
    v("mainModel", mainModel);
    v("useMecanim", useMecanim);
    v("isMate", isMate);
    v("animator", animator);
    v("detectRange", detectRange);
    v("startFollowDistance", startFollowDistance);
    v("masterDistance", masterDistance);
    v("RunSpeed", RunSpeed);
    v("WalkSpeed", WalkSpeed);
    v("speed", speed);
    v("movingAnimation", movingAnimation);
    v("idleAnimation", idleAnimation);
    v("freeze", freeze);
    v("followState", followState);
  }

  static void Methods(MethodTable&) {}

 private:
  void IdlePose();
  void MovingPose();
  void Pose(bool moving);

  bool reportedNoController_ = false;
};

}  // namespace wildkin
