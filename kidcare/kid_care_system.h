#pragma once
// The care screen's controller: the toy plays and washes left, the timed care
// actions that fill the kid's mood bar (each finished one is a checkpoint of
// the care level), the hunger bar as the quest's meal count, and the
// step-by-step care guide. One per game scene; the care items find it in `ins`.

#include <string>
#include <vector>

#include "kidcare/item_type.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace wildkin {

class DragDropScript;
class QuestManager;
struct Animator;
struct Image;
struct PlayerLife;
struct Text;

class KidCareSystem : public Component {
 public:
  Ref<GameObject> MainCanvas;          // shown again when the guide ends
  Ref<GameObject> Kid;                 // its animator gets "Happy" and "Drink"
  Ref<GameObject> mainCam;             // kept for the scene; the logic does not use it
  Ref<GameObject> eatEffect;           // hidden by the refresh while the hunger bar is not full
  Ref<GameObject> washEffect;          // shown on the kid while it is washed
  Ref<GameObject> joyEffect;           // shown as the mood bar starts to rise
  Ref<GameObject> FoodDropEffect;      // food zone highlight while a bone is held
  Ref<GameObject> BoneBeingEaten;      // kept for the scene; nothing shows it
  Ref<GameObject> ToyBeingPlayedWith;  // shown with the kid while it plays
  Ref<GameObject> ToyDropEffect;       // toy zone highlight while a toy or the wash item is held
  Ref<GameObject> GuidePnl;            // the guide panel; a Text among its children
  std::vector<std::string> instructions;   // guide text by step
  std::vector<Ref<GameObject>> HandIcons;  // one per guide step; their count is the guide's length
  Ref<Text> BonesLeft;  // meal counter; first child: the bones item hint
  Ref<Text> ToysLeft;   // toy counter; first child: the toy item hint
  Ref<Text> WashLeft;   // wash counter; first child: the wash item hint
  int BonesCount = 0;   // set to 0 at start and never raised
  int ToysCount = 0;    // toy plays left (editor value off the care levels)
  int washCount = 0;    // washes left (editor value off the care levels)
  Ref<Image> Hunger;      // 0..1, full = fed
  Ref<Image> Mood;        // 0..1, full = content
  Ref<Image> MoodOnMain;  // kept for the scene; the logic does not use it

  // Run time.
  Ref<QuestManager> QM;
  Ref<Animator> anim;
  static inline SingleInstance<KidCareSystem> ins;
  int step = 0;           // guide step on show
  bool Tut = false;       // cleared when the guide ends
  bool inAction = false;  // a care action runs; no second one starts
  float cp = 0.0f;        // the quest's meal count at the last refresh
  float joys = 0.0f;      // checkpoint count the running mood fill aims at
  float m_wash = 0.0f;    // washes granted on this level
  float m_ball = 0.0f;    // toy plays granted on this level

  // Quest indices of the care levels.
  static constexpr int kCareQuestA = 5;
  static constexpr int kCareQuestB = 15;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // A care item of kind `Type` touched the zone that takes it.
  void PerformAction(Item_Type Type, DragDropScript& Obj);
  // A care item was picked up (`isDropped` false) or let go (true).
  void CheckWhatIsPickedOrDropped(Item_Type Type, bool isDropped);
  void UpdateStats();
  // The watch-a-video-for-items control: grants at once (no video here).
  void watchVideoToGetItems(int id);
  // Stores four items of kind id (0 Cake, 1 Bone, 2 Milk, 3 Toy).
  void GiveReward(int id);
  // The guide's control: advances the guide while its panel shows.
  void initiateTutorial();

  template <class V>
  void Reflect(V& v) {
    v("MainCanvas", MainCanvas);
    v("Kid", Kid);
    v("mainCam", mainCam);
    v("eatEffect", eatEffect);
    v("washEffect", washEffect);
    v("joyEffect", joyEffect);
    v("FoodDropEffect", FoodDropEffect);
    v("BoneBeingEaten", BoneBeingEaten);
    v("ToyBeingPlayedWith", ToyBeingPlayedWith);
    v("ToyDropEffect", ToyDropEffect);
    v("GuidePnl", GuidePnl);
    v("instructions", instructions);
    v("HandIcons", HandIcons);
    v("BonesLeft", BonesLeft);
    v("ToysLeft", ToysLeft);
    v("WashLeft", WashLeft);
    v("BonesCount", BonesCount);
    v("ToysCount", ToysCount);
    v("washCount", washCount);
    v("Hunger", Hunger);
    v("Mood", Mood);
    v("MoodOnMain", MoodOnMain);
    // Run-time state, for scenario checks and the inspector.
    v("QM", QM);
    v("anim", anim);
    v("step", step);
    v("Tut", Tut);
    v("inAction", inAction);
    v("cp", cp);
    v("joys", joys);
    v("m_wash", m_wash);
    v("m_ball", m_ball);
  }

  static void Methods(MethodTable& m) {
    m.Add("UpdateStats", &KidCareSystem::UpdateStats)
        .Add("watchVideoToGetItems", &KidCareSystem::watchVideoToGetItems)
        .Add("GiveReward", &KidCareSystem::GiveReward)
        .Add("initiateTutorial", &KidCareSystem::initiateTutorial);
  }

 private:
  void SetBtns();
  void nextStep();
  Routine StartPlaying(Ref<GameObject> obj);
  Routine StartWash(Ref<GameObject> obj);
  Routine ResetItem(Ref<DragDropScript> Obj);
  Routine MoodFill();
  // The running quest level, or null (logged) when the controller or its record is missing.
  const PlayerLife* Level() const;
  void SetKidFlag(const char* flag, bool on);
  void ShowCounters();
  // Puts the screen right after an action or item return was cut short by
  // the screen closing: the action's objects hidden, the items home and shown.
  void SettleInterrupted();

  // The action under way: what it used up so far, so a cut-short one can be undone.
  struct RunningAction {
    Item_Type kind = Item_Type::None;
    Ref<GameObject> shown;  // the object the action shows on the kid
    bool counted = false;   // its count was already taken off
  };
  RunningAction running_;
  RunningAction interrupted_;  // cut short by the screen closing; tidied when it shows again
  std::vector<Ref<DragDropScript>> returning_;  // items hidden until their 3 s return
  bool started_ = false;
};

}  // namespace wildkin
