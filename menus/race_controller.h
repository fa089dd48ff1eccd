#pragma once
// Drives a rival animal in a race level: it runs (or flies) along its
// waypoint path, and when it has finished the player has lost, unless the
// player already reached a checkpoint or won the level. Animated through an
// animator's "run"/"fly" flags or through legacy clips.

#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

struct Animation;
struct Animator;

class RaceController : public Component {
 public:
  static constexpr float kRunFadeSeconds = 0.4f;
  static constexpr float kIdleFadeSeconds = 1.0f;

  Ref<GameObject> mainModel;  // the rival's model; its own object when not set
  Ref<Animator> anim;         // with useAnimator
  Ref<Animation> anim2;       // legacy clips otherwise
  bool useAnimator = false;
  bool UseFlying = false;
  std::string runAnim;        // clip name while racing (legacy mode)
  std::string idleAnim;       // clip name before and after the race (legacy mode)

  void Start() override;

  void StartRacing();
  void EndRace();

  template <class V>
  void Reflect(V& v) {
    v("mainModel", mainModel);
    v("anim", anim);
    v("useAnimator", useAnimator);
    v("UseFlying", UseFlying);
    v("runAnim", runAnim);
    v("idleAnim", idleAnim);
  }

  static void Methods(MethodTable& m) {
    // The waypoint mover on the rival sends "OnPathEnd" when it arrives: the
    // race ends there.
    m.Add("StartRacing", &RaceController::StartRacing)
        .Add("EndRace", &RaceController::EndRace)
        .Add("OnPathEnd", &RaceController::EndRace);
  }
};

}  // namespace wildkin
