/*
 * Turns trigger contacts and button presses into the animal's actions and passes their results to
 * the quest manager. Trigger enter and exit switch swimming and choose which action button shows;
 * the eat button then leads through StartEating(false) and the Eating routine back to
 * StartEating(true), which pays the rewards. Eating and the timed effects run on this component,
 * while drinking and levelling up run on other components and hold a Ref to this one to notice its
 * removal. The three sequences hide the quest manager's buttons and map panel first and show them
 * again at the end.
 */
#include "player/game_play.h"

#include <algorithm>

#include "behaviours/destroy_object_c.h"
#include "game/enemy_waves.h"
#include "game/shown.h"
#include "platform/content/component_registry.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/status_c.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/sdk/minimap_marker.h"
#include "platform/store/store_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/follow_player.h"
#include "player/player_status.h"
#include "story/quest_manager.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(GamePlay);

namespace {

// Both fill bars advance in 20 steps of 0.05, one every 0.2 s.
constexpr int kFillSteps = 20;
constexpr float kFillStep = 0.05f;
constexpr float kFillInterval = 0.2f;
// Added after the bar is full: 20 steps of 0.2 s make 4 s, so the rewards come 5 s after the meal
// starts.
constexpr float kMealDigest = 1.0f;
// Taken off each axis per step, so a plant of scale 1.0 is down to 1.0 - 20 * 0.01 = 0.8 when it
// is hidden.
constexpr float kFoodShrink = 0.01f;

constexpr int kMealHealth = 15;
constexpr int kMealMana = 5;
constexpr float kMealHunger = 10.0f;
constexpr int kDrinkHealth = 10;
constexpr int kDrinkMana = 5;
constexpr float kDrinkThirst = 20.0f;

constexpr float kSwimGravity = 0.0f;
constexpr float kSwimMaxFall = 0.0f;
// Leaving the water writes these fixed values instead of restoring what the motor had on entry, so
// a motor set up with other numbers has these after its first swim.
constexpr float kLandGravity = 10.0f;
constexpr float kLandMaxFall = 20.0f;

constexpr float kFindParticlesTime = 1.0f;
constexpr float kHeartTime = 5.0f;

// A random whole number from lo to hi, both included.
int RangeInclusive(int lo, int hi) { return Random::Range(lo, hi + 1); }

// The fill image on the first child of an action button.
Image* FillImageOf(const Ref<GameObject>& button) {
  if (!button || button->transform().childCount() == 0) return nullptr;
  return button->transform().GetChild(0)->gameObject().GetComponent<Image>();
}

void SetFill(Image* fill, float amount) {
  if (fill) fill->SetFillAmount(amount);
}

void SetInteractable(const Ref<GameObject>& button, bool on) {
  if (!button) return;
  if (auto* b = button->GetComponent<Button>()) b->interactable = on;
}

// The first T below the object (not on it), on an active object.
template <class T>
T* FindInDescendants(const GameObject& go) {
  // Depth first: a child and its whole branch are searched before the next child. An inactive
  // child ends its branch, so a follower under a hidden object is not found.
  for (Transform* child : go.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeInHierarchy()) continue;
    if (T* found = c.GetComponent<T>()) return found;
    if (T* found = FindInDescendants<T>(c)) return found;
  }
  return nullptr;
}

// The scene's enemy spawns, when it has them.
EnemyWaves* Waves() { return FindObjectOfType<EnemyWaves>(); }

MinimapMarker* CheckPointMarker(const GameObject& checkPoint) {
  for (Transform* child : checkPoint.transform().children())
    if (auto* marker = child->gameObject().GetComponentInChildren<MinimapMarker>(true)) return marker;
  return checkPoint.GetComponent<MinimapMarker>();
}

void SetPopUpText(GameObject& popUp, const char* text) {
  if (Text* t = popUp.GetComponentInChildren<Text>(true)) t->text = text;
}

}  // namespace

void GamePlay::Awake() { ins = this; }

void GamePlay::Start() {
  Time::timeScale = 1.0f;
  if (!Anim && mainModel) Anim = mainModel->GetComponentInChildren<Animator>(true);
  questManager = QuestManager::ins;
}

void GamePlay::OnDestroy() {
  // Cleared only while it still points here, so a newer instance that has registered in Awake is
  // kept.
  if (ins == this) ins = nullptr;
}

QuestManager* GamePlay::Quest() const {
  if (questManager) return questManager.get();
  return QuestManager::ins.get();  // a trigger may arrive before this component's start step
}

StatusC* GamePlay::Status() const {
  if (mainModel)
    if (auto* s = mainModel->GetComponent<StatusC>()) return s;
  return GetComponent<StatusC>();
}

bool GamePlay::IsSwimming() const { return Anim ? Anim->GetBool("Swiming") : swiming_; }

void GamePlay::SetSwimming(bool on) {
  swiming_ = on;
  if (Anim) Anim->SetBool("Swiming", on);
}

void GamePlay::SetMotorGravity(float gravity, float maxFallSpeed) {
  CharacterMotor* motor = mainModel ? mainModel->GetComponent<CharacterMotor>() : nullptr;
  if (!motor) motor = GetComponent<CharacterMotor>();
  if (!motor) return;
  motor->movement.gravity = gravity;
  motor->movement.maxFallSpeed = maxFallSpeed;
}

void GamePlay::SetEatingPose(bool on) {
  if (Anim) Anim->SetBool("isEating", on);
}

void GamePlay::PlayChangeAnim() {
  if (Anim && !ChangeAnim.empty()) Anim->Play(ChangeAnim);
}

void GamePlay::OnTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  if (other.CompareTag("Swim") && !IsSwimming()) {
    SetSwimming(true);
    SetMotorGravity(kSwimGravity, kSwimMaxFall);
    SetShown(swimEffect, true);
    if (EnemyWaves* waves = Waves()) waves->DestroyAllEnemies();
  }
  if (other.CompareTag("CheckPoint")) ReachCheckPoint(other);
  // Read once, before either button can be shown below. While a button is up, other food is passed
  // over and Eatable keeps the object it was set to.
  const bool buttonShown = IsShown(EatBtn) || IsShown(DrinkBtn);
  if (other.CompareTag(isVeg ? "Eatable" : "DeathBody") && !buttonShown) {
    Eatable = &go;
    SetShown(EatBtn, true);
  }
  if (other.CompareTag("Water") && !buttonShown) SetShown(DrinkBtn, true);
}

void GamePlay::OnTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  if (other.CompareTag("Swim") && IsSwimming()) {
    SetSwimming(false);
    SetMotorGravity(kLandGravity, kLandMaxFall);
    SetShown(swimEffect, false);
    if (EnemyWaves* waves = Waves()) waves->CheckEnemiesLeft();
  }
  bool foodLeft = false;
  if (isVeg) {
    foodLeft = other.CompareTag("Eatable") && IsShown(EatBtn);
  } else if (other.CompareTag("DeathBody") && IsShown(EatBtn)) {
    auto* body = go.GetComponent<Rigidbody>();
    // A carcass whose gravity is on has been eaten and is falling away, which does not count as
    // leaving food. One without a rigidbody counts as uneaten.
    foodLeft = !body || !body->useGravity;
  }
  if (foodLeft) {
    Eatable = nullptr;
    SetShown(EatBtn, false);
  }
  if (other.CompareTag("Water") && IsShown(DrinkBtn)) SetShown(DrinkBtn, false);
}

void GamePlay::ReachCheckPoint(Collider& trigger) {
  GameObject& checkPoint = trigger.gameObject();
  // Off first, so that the same checkpoint cannot be entered and counted twice.
  trigger.SetEnabled(false);
  if (MinimapMarker* marker = CheckPointMarker(checkPoint)) marker->Hide();

  QuestManager* qm = Quest();
  if (FollowPlayer* follower = FindInDescendants<FollowPlayer>(checkPoint)) {
    // Detached because the checkpoint is deactivated below and would hide its children with it.
    follower->transform().SetParent(nullptr, true);
    follower->SetEnabled(true);
    if (follower->isMate) {
      StartRoutine(ObjectOnOff(heartEffect, kHeartTime));
      follower->transform().LookAt(transform().position());
      if (qm) qm->MateFound();
    }
  } else {
    StartRoutine(ObjectOnOff(FindParticles, kFindParticlesTime));
  }

  if (qm) {
    qm->CountCheckPoint();
    qm->AddScore(RangeInclusive(20, 59));
  }
  checkPoint.SetActive(false);
  // Comes after the count, so the progress check can include this checkpoint.
  if (qm) qm->CheckQuestProgress();
}

// Both ends of a meal pass through here. Stopping the routines first means a new meal cannot run
// beside an old one; drinking and levelling up carry on because other components run them.
void GamePlay::StartEating(bool end) {
  StopAllRoutines();
  SwitchMealView(end);

  QuestManager* qm = Quest();
  if (end) {
    if (StatusC* status = Status()) status->Heal(kMealHealth, kMealMana);
    if (PlayerStatus* meters = PlayerStatus::ins.get()) {
      // Capped at the meter's maximum: with a maximum of 100, 95 + 10 gives 100, not 105.
      meters->CurrentEatStatus =
          std::min(meters->CurrentEatStatus + kMealHunger, static_cast<float>(meters->EatStatus));
    }
    if (qm) {
      // The meal's experience (and a level-up), the quest it may finish and
      // the coins that pays are saved together.
      StoreTransaction meal;
      qm->GainExp(RangeInclusive(25, 49));
      qm->AddScore(RangeInclusive(20, 59));
      qm->CheckQuestProgress();
    }
    return;
  }

  GameObject* food = Eatable.get();
  if (!food) {
    Log::Warningf("player: '{}' was asked to eat with no food in reach", name());
    RefuseMeal();
    return;
  }
  if (isVeg) {
    Transform& t = food->transform();
    for (int i = 1; i <= 2 && i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(false);
  } else if (auto* body = food->GetComponent<Rigidbody>(); body && body->useGravity) {
    // Already eaten: its remains are falling away.
    RefuseMeal();
    return;
  }
  StartRoutine(Eating(food));
  if (mainModel) {
    Transform& model = mainModel->transform();
    glm::vec3 target = food->transform().position();
    target.y = model.position().y;  // turn, don't tilt
    model.LookAt(target);
  }
}

void GamePlay::SwitchMealView(bool end) {
  // Set before TagPlayer runs below, which goes by it in deciding whether to touch the eat and
  // drink buttons.
  inAction = !end;
  // The food's destroy component is off during the meal, so that it does not remove the food
  // halfway, and on again afterwards.
  if (Eatable)
    if (DestroyObjectC* timer = Eatable->GetComponent<DestroyObjectC>()) timer->SetEnabled(end);
  SetInteractable(EatBtn, end);
  if (QuestManager* qm = Quest()) {
    SetShown(qm->MainCam, end);
    SetShown(qm->GameBtns, end);
    SetShown(qm->mapPnl, end);
    SetShown(qm->OtherCam, !end);
    qm->TagPlayer(end);
  }
}

void GamePlay::RefuseMeal() {
  // Must come before Eatable is cleared, since the view switch reaches the food's destroy
  // component through it.
  SwitchMealView(true);
  SetShown(EatBtn, false);
  Eatable = nullptr;
}

Routine GamePlay::Eating(Ref<GameObject> food) {
  if (isVeg) SetShown(FoodInMouth, true);
  if (food)
    if (auto* box = food->GetComponent<BoxCollider>()) box->SetEnabled(false);
  SetEatingPose(true);
  SetFill(FillImageOf(EatBtn), 0.0f);

  // The fill is set before the wait: 0.05 at once, 1.0 at 3.8 s, then a last wait of 0.2 s. The
  // food is tested again at each step because it may be destroyed during a wait.
  for (int step = 1; step <= kFillSteps; ++step) {
    SetFill(FillImageOf(EatBtn), static_cast<float>(step) * kFillStep);
    if (isVeg && food) {
      Transform& t = food->transform();
      t.SetLocalScale(t.localScale() - glm::vec3(kFoodShrink));
    }
    co_await WaitForSeconds(kFillInterval);
  }
  co_await WaitForSeconds(kMealDigest);

  SetEatingPose(false);
  if (food) {
    if (isVeg) {
      SetShown(FoodInMouth, false);
      food->SetActive(false);
      // Reset after hiding, so the jump back in size is not seen.
      food->transform().SetLocalScale(glm::vec3(1.0f));
    } else if (auto* body = food->GetComponent<Rigidbody>()) {
      // Lets the carcass drop. The gravity flag also marks it as eaten: from now on StartEating
      // refuses it and OnTriggerExit ignores it.
      body->useGravity = true;
      body->isKinematic = false;
    }
  } else if (isVeg) {
    SetShown(FoodInMouth, false);
  }
  SetShown(EatBtn, false);
  SetFill(FillImageOf(EatBtn), 0.0f);
  // Counted before StartEating(true), whose progress check can then include this meal.
  if (QuestManager* qm = Quest()) qm->CountMeal();
  // Stays the last statement: StartEating stops this component's routines, this one included.
  StartEating(true);
}

Routine GamePlay::StartDrinking() {
  // Runs on the quest controller, so this component may go away meanwhile.
  Ref<GamePlay> self = this;
  QuestManager* qm = Quest();
  Ref<QuestManager> quest = qm;
  SetInteractable(DrinkBtn, false);
  if (qm) {
    SetShown(qm->GameBtns, false);
    SetShown(qm->mapPnl, false);
    qm->TagPlayer(false);
  }
  SetEatingPose(true);
  SetFill(FillImageOf(DrinkBtn), 0.0f);

  for (int step = 1; step <= kFillSteps; ++step) {
    SetFill(FillImageOf(DrinkBtn), static_cast<float>(step) * kFillStep);
    co_await WaitForSeconds(kFillInterval);
    // Tested right after the wait, before another member is read: once the component is gone,
    // DrinkBtn and the rest are gone with it.
    if (!self) co_return;
  }

  if (StatusC* status = Status()) status->Heal(kDrinkHealth, kDrinkMana);
  if (PlayerStatus* meters = PlayerStatus::ins.get()) {
    meters->CurrentDrinkStatus =
        std::min(meters->CurrentDrinkStatus + kDrinkThirst, static_cast<float>(meters->DrinkStatus));
  }
  SetEatingPose(false);
  SetInteractable(DrinkBtn, true);
  if (quest) {
    SetShown(quest->GameBtns, true);
    SetShown(quest->mapPnl, true);
    quest->TagPlayer(true);
  }
}

// With its three pop-ups present, the level text comes at 0.5 s, health at 2.0 s and stamina at
// 3.0 s; the controls return at 5.5 s and LevelUpEnded follows at 6.0 s. A missing pop-up drops
// its wait too, so with none of them the last two fall at 2.5 s and 3.0 s.
Routine GamePlay::UpgradePlayer() {
  // Runs on the status component, so this component may go away meanwhile.
  Ref<GamePlay> self = this;
  Ref<QuestManager> quest = Quest();
  if (quest) {
    quest->TagPlayer(false);
    SetShown(quest->mapPnl, false);
    SetShown(quest->GameBtns, false);
    quest->ResetObjectives();
  }
  if (C_Effect) {
    SetShown(C_Effect, true);
    PlayChangeAnim();
  }
  if (LevelUpPopUp) {
    co_await WaitForSeconds(0.5f);
    if (!self) co_return;
    if (LevelUpPopUp) {
      SetShown(LevelUpPopUp, true);
      StartRoutine(QuestManager::TextInfo(LevelUpPopUp, 2.0f));
    }
  }
  if (HpEffext) {
    co_await WaitForSeconds(1.5f);
    if (!self) co_return;
    if (HpEffext) {
      SetPopUpText(*HpEffext, kHealthUpText);
      // Started as a separate routine and not awaited, so this text, up for 1.5 s, is still
      // showing when the stamina text appears 1.0 s later.
      StartRoutine(ObjectOnOff(HpEffext, 1.5f));
    }
  }
  if (MpEffect) {
    co_await WaitForSeconds(1.0f);
    if (!self) co_return;
    if (MpEffect) {
      SetPopUpText(*MpEffect, kStaminaUpText);
      StartRoutine(ObjectOnOff(MpEffect, 1.5f));
    }
  }
  co_await WaitForSeconds(2.5f);
  if (!self) co_return;
  SetShown(C_Effect, false);
  if (quest) {
    quest->TagPlayer(true);
    SetShown(quest->mapPnl, true);
    SetShown(quest->GameBtns, true);
  }
  co_await WaitForSeconds(0.5f);
  if (!self || !quest) co_return;
  quest->LevelUpEnded();
}

// With no quest manager, story or companions it returns before the button is disabled, so the call
// stays available. Once used, the button is not enabled again here.
void GamePlay::CallYourClan() {
  QuestManager* qm = Quest();
  if (!qm) return;
  const auto* story = qm->CurrentStory();
  if (!story || story->Player.Companions.empty()) return;
  if (qm->ClanBtn) qm->ClanBtn->interactable = false;
  PlayChangeAnim();
  for (const auto& companion : story->Player.Companions) SetShown(companion, true);
}

void GamePlay::CallYourPet() {
  QuestManager* qm = Quest();
  if (!qm || !qm->Pet) return;
  if (qm->PetBtn) qm->PetBtn->interactable = false;
  PlayChangeAnim();
  SetShown(qm->Pet, true);
}

void GamePlay::HideActionButtons() {
  SetShown(EatBtn, false);
  SetShown(DrinkBtn, false);
}

void GamePlay::HideLevelUpEffect() {
  if (IsShown(C_Effect)) C_Effect->SetActive(false);
}

Routine GamePlay::ObjectOnOff(Ref<GameObject> obj, float seconds) {
  SetShown(obj, true);
  co_await WaitForSeconds(seconds);
  SetShown(obj, false);
}

}  // namespace wildkin
