#pragma once
// What the player animal does with the world around it (swimming, checkpoints,
// eating, drinking, levelling up, calling the clan or pet), reported to the QuestManager.

#include <memory>
#include <string>
#include <vector>

#include "game/player_interactions.h"
#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class Collider;
class QuestManager;
class StatusC;

class GamePlay : public Component, public PlayerInteractions {
 public:
  // Taken from QuestManager::ins at the start step.
  Ref<QuestManager> questManager;
  // Carries the animator, the character motor and the status component.
  Ref<GameObject> mainModel;
  std::vector<Ref<GameObject>> PlayerBody;
  // The first child of each carries the fill image that shows the action's progress.
  Ref<GameObject> EatBtn;
  Ref<GameObject> DrinkBtn;
  // The food in reach, between entering and leaving its trigger.
  Ref<GameObject> Eatable;
  Ref<GameObject> FoodInMouth;  // optional: a herbivore's mouthful
  Ref<GameObject> C_Effect;     // optional: shown through the level-up sequence
  Ref<GameObject> FindParticles;
  Ref<GameObject> swimEffect;
  // Floating text with which the status component shows gained experience.
  std::shared_ptr<const Template> PopUpsPrefab;
  Ref<GameObject> LevelUpPopUp;  // optional
  Ref<GameObject> HpEffext;      // optional, carries a Text
  Ref<GameObject> MpEffect;      // optional, carries a Text
  Ref<GameObject> heartEffect;
  // Taken from mainModel when not set.
  Ref<Animator> Anim;
  // Name of the clip whose animator state plays on a level-up or a call.
  std::string ChangeAnim;

  static inline SingleInstance<GamePlay> ins;

  // Herbivore: eats objects tagged "Eatable" instead of carcasses tagged "DeathBody".
  bool isVeg = false;
  // A meal is under way; TagPlayer leaves the eat and drink buttons alone meanwhile.
  bool inAction = false;
  // Whom a pet follows.
  TransformRef PetMaster;

  // false starts a meal on Eatable (the eat button); true ends it.
  void StartEating(bool end) override;
  // The drinking sequence; the QuestManager runs it as one of its own routines.
  Routine StartDrinking() override;
  // The level-up sequence; the status component runs it, so stopping this
  // component's routines leaves it going.
  Routine UpgradePlayer();
  void CallYourClan() override;
  void CallYourPet() override;
  bool InAction() const override { return inAction; }
  void HideActionButtons() override;
  void HideLevelUpEffect() override;
  // Shows the object, and hides it again after `seconds` of game time.
  Routine ObjectOnOff(Ref<GameObject> obj, float seconds);

  // Texts the level-up pop-ups show.
  static constexpr const char* kHealthUpText = "Health +5";
  static constexpr const char* kStaminaUpText = "Stamina +3";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("questManager", questManager);
    v("mainModel", mainModel);
    v("PlayerBody", PlayerBody);
    v("EatBtn", EatBtn);
    v("DrinkBtn", DrinkBtn);
    v("Eatable", Eatable);
    v("FoodInMouth", FoodInMouth);
    v("C_Effect", C_Effect);
    v("FindParticles", FindParticles);
    v("swimEffect", swimEffect);
    v("PopUpsPrefab", PopUpsPrefab);
    v("LevelUpPopUp", LevelUpPopUp);
    v("HpEffext", HpEffext);
    v("MpEffect", MpEffect);
    v("heartEffect", heartEffect);
    v("Anim", Anim);
    v("ChangeAnim", ChangeAnim);
    v("isVeg", isVeg);
    v("inAction", inAction);
    v("PetMaster", PetMaster);
  }

  static void Methods(MethodTable& m) {
    m.Add("StartEating", &GamePlay::StartEating)
        .Add("CallYourClan", &GamePlay::CallYourClan)
        .Add("CallYourPet", &GamePlay::CallYourPet);
  }

 private:
  Routine Eating(Ref<GameObject> food);
  void ReachCheckPoint(Collider& trigger);
  // Steps shared by the start and the end of a meal: the eating view (intro
  // camera, controls hidden, animal out of play) on or off.
  void SwitchMealView(bool end);
  // A meal that cannot go ahead: back to play as after a meal, without its rewards.
  void RefuseMeal();
  QuestManager* Quest() const;
  StatusC* Status() const;
  bool IsSwimming() const;
  void SetSwimming(bool on);
  void SetMotorGravity(float gravity, float maxFallSpeed);
  void SetEatingPose(bool on);
  void PlayChangeAnim();

  bool swiming_ = false;  // mirrors "Swiming" when there is no animator
};

}  // namespace wildkin
