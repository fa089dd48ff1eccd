#pragma once
// The first-play tutorial of the game scene: a scripted intro with the first
// animal, a camera path and timed dialogue lines, then the game controls
// revealed one step at a time with a pointing hand. Finishing or skipping it
// stores "Tutorial" = 1 and goes on through the loading screen.

#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class QuestManager;
struct Text;

// One step: the control it introduces, the hand pointing at it, what it does.
struct BtnsInfo {
  Ref<GameObject> Obj;           // hidden until its step
  Ref<GameObject> animatedHand;  // shown during its step
  std::string info;

  template <class V>
  void Reflect(V& v) {
    v("Obj", Obj);
    v("animatedHand", animatedHand);
    v("info", info);
  }
};

class Tutorial : public Component {
 public:
  static constexpr float kIntroSeconds = 1.0f;
  static constexpr float kLineSeconds = 3.0f;   // a line on screen
  static constexpr float kCloseSeconds = 0.3f;  // the panel's "Close" animation
  static constexpr float kGapSeconds = 3.0f;    // before the next line
  static constexpr const char* kCloseState = "Close";

  Ref<GameObject> DialoguesPnl;  // its animator has a state "Close"
  Ref<Text> DialogueBox;
  std::vector<std::string> dialogue;
  Ref<GameObject> InfoPnl;
  Ref<GameObject> Nextbtn;
  Ref<Text> Discription;
  Ref<GameObject> CameraPath;
  TransformRef CutScenePos;  // where the first animal stands for the intro
  int x = 0;                 // step on show
  std::vector<BtnsInfo> ins = std::vector<BtnsInfo>(5);
  Ref<QuestManager> QM;

  void Start() override;

  void Next();
  void SkipTutorial();

  template <class V>
  void Reflect(V& v) {
    v("DialoguesPnl", DialoguesPnl);
    v("DialogueBox", DialogueBox);
    v("dialogue", dialogue);
    v("InfoPnl", InfoPnl);
    v("Nextbtn", Nextbtn);
    v("Discription", Discription);
    v("CameraPath", CameraPath);
    v("CutScenePos", CutScenePos);
    v("x", x);
    v("ins", ins);
  }

  static void Methods(MethodTable& m) { m.Add("Next", &Tutorial::Next).Add("SkipTutorial", &Tutorial::SkipTutorial); }

 private:
  void TutInfo(int a);
  Routine Intro();
  void Finish();
};

}  // namespace wildkin
