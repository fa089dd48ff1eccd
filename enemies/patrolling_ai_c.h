#pragma once
// The patrol component of an enemy or wild creature: while its enemy AI is
// idle it stands, turns to a random heading and walks for a while, over and
// over; when the AI's passive check sets `Run` it runs on longer legs instead.
// Also holds the markers the special attack shows over the creature.

#include "enemies/ai_set_c.h"
#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/shared_text.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class CharacterController;
struct Animation;
struct Animator;

class PatrollingAiC : public Component {
 public:
  // Names of what a creature may brush against without turning away: the
  // ground object, and any object whose name holds one of the others.
  static constexpr const char* kGroundName = "Terrain";
  static constexpr const char* kNoTurnNameParts[] = {"Rock", "floor", "Stage"};
  static constexpr float kFlightExtraMove = 5.0f;  // a flight's leg is this much longer than a walk

  // Declared in a different order from Reflect's (the editor's and the
  // content's): the two flags together at the end, not each padded out to
  // the field after it.
  float walkSpeed = 1.5f;
  float runSpeed = 2.5f;
  float speed = 4.0f;
  Ref<AIsetC> ai;
  int state = 0;  // 0 standing, 1 moving
  SharedText movingAnimation;
  SharedText walkAnimation;
  SharedText idleAnimation;
  Ref<GameObject> mainModel;
  float idleDuration = 2.0f;
  float moveDuration = 3.0f;
  float Duration = 0.0f;  // idleDuration as the editor set it
  float d2 = 0.0f;        // moveDuration as the editor set it
  Ref<Animator> animator;
  float wait = 0.0f;
  Ref<GameObject> Target;
  TransformRef SelectedParticles;
  Ref<GameObject> Player;
  int i = 0;
  bool useMecanim = false;
  bool Run = false;

  void Start() override;
  void Update() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

  // A fresh absolute heading of 0..359 degrees and a new leg: a flight while
  // `Run` is set, else a walk.
  void Turn();

  template <class V>
  void Reflect(V& v) {
    v("walkSpeed", walkSpeed);
    v("runSpeed", runSpeed);
    v("speed", speed);
    v("ai", ai);
    v("state", state);
    v("movingAnimation", movingAnimation);
    v("walkAnimation", walkAnimation);
    v("idleAnimation", idleAnimation);
    v("mainModel", mainModel);
    v("idleDuration", idleDuration);
    v("moveDuration", moveDuration);
    v("Duration", Duration);
    v("d2", d2);
    v("useMecanim", useMecanim);
    v("animator", animator);
    v("Run", Run);
    v("wait", wait);
    v("Target", Target);
    v("SelectedParticles", SelectedParticles);
    v("Player", Player);
    v("i", i);
  }

  static void Methods(MethodTable& m) { m.Add("Turn", &PatrollingAiC::Turn); }

 private:
  void PlayIdle();
  void SetHeading(float degrees);
  Animation* Clips() const;

  Ref<CharacterController> controller;
  Ref<Animation> clips;  // on mainModel
};

}  // namespace wildkin
