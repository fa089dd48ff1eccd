#pragma once
// Animation driver for player animals whose model plays legacy clips: picks
// the movement clip from the axes, sets run speeds from the run / walk
// buttons. The attack controller takes its hurt clip from here.

#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"

namespace wildkin {

class Animation;
class CharacterController;
class GamePlay;

class PlayerAnimationC : public Component {
 public:
  static constexpr float kRunSpeed = 2.5f;
  static constexpr float kWalkSpeed = 1.5f;
  // Axis dead zone before a movement clip is chosen.
  static constexpr float kAxisThreshold = 0.1f;
  static constexpr float kMoveFade = 0.2f;
  static constexpr int kHurtLayer = 5;
  static constexpr int kDoubleJumpLayer = 2;

  float runMaxAnimationSpeed = kWalkSpeed;  // run, right and left clips
  float backMaxAnimationSpeed = 1.0f;
  float sprintAnimationSpeed = 1.5f;

  // Clip names on mainModel's Animation; empty means none.
  std::string idle;
  std::string run;
  std::string right;
  std::string left;
  std::string back;
  std::string jump;
  std::string jumpUp;
  std::string hurt;
  std::string doubleJump;

  static inline EngineOwned<bool> isRunning = false;

  Ref<GameObject> runBtn;
  Ref<GameObject> walkBtn;

  void runBtnPressed();
  void walkBtnPressed();
  void AnimationSpeedSet();
  void DoubleJumpAnimation();

  void Start() override;
  void Update() override;

  GameObject* player() const { return player_.get(); }
  GameObject* mainModel() const { return mainModel_.get(); }

  template <class V>
  void Reflect(V& v) {
    v("runMaxAnimationSpeed", runMaxAnimationSpeed);
    v("backMaxAnimationSpeed", backMaxAnimationSpeed);
    v("sprintAnimationSpeed", sprintAnimationSpeed);
    v("idle", idle);
    v("run", run);
    v("right", right);
    v("left", left);
    v("back", back);
    v("jump", jump);
    v("jumpUp", jumpUp);
    v("hurt", hurt);
    v("doubleJump", doubleJump);
    v("runBtn", runBtn);
    v("walkBtn", walkBtn);
  }

  static void Methods(MethodTable& m) {
    m.Add("runBtnPressed", &PlayerAnimationC::runBtnPressed)
        .Add("walkBtnPressed", &PlayerAnimationC::walkBtnPressed)
        .Add("AnimationSpeedSet", &PlayerAnimationC::AnimationSpeedSet)
        .Add("DoubleJumpAnimation", &PlayerAnimationC::DoubleJumpAnimation);
  }

 private:
  // mainModel: the attack controller's, else the own object.
  void TakeMainModel();
  Animation* Clips() const;
  const std::string& ChooseClip() const;

  Ref<GameObject> player_;
  Ref<GameObject> mainModel_;
  Ref<GamePlay> gamePlay_;
  Ref<CharacterController> controller_;
};

}  // namespace wildkin
