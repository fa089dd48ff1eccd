/*
 * Runs the care actions as timed routines and keeps their counts in step with the quest's
 * checkpoints. A drop that PerformAction accepts starts two routines: one hides the item for a
 * while, the other shows the kid's reaction, fills the mood bar, takes one off the count and
 * finally raises checkPoints. inAction keeps a second action from starting, and running_ records
 * what the current one has used, so that OnDisable can give it back when the screen closes. Start
 * has to come before any drop, since it fetches the quest controller and sets the counts.
 */
#include "kidcare/kid_care_system.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/saved_progress.h"
#include "game/shown.h"
#include "kidcare/drag_drop_script.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "story/quest_manager.h"
#include "story/story_records.h"

namespace wildkin {

namespace {

constexpr const char* kHappy = "Happy";
constexpr const char* kDrink = "Drink";
constexpr float kActionLead = 2.5f;     // the kid reacts before the mood starts to rise
constexpr float kFillStep = 0.01f;
constexpr float kFillInterval = 0.1f;
constexpr float kPlayEnd = 1.2f;        // toy stays out after the mood fill
constexpr float kWashRinse = 0.5f;      // wash object stays after the mood fill
constexpr float kWashDry = 1.2f;        // kid keeps drinking after the wash object goes
constexpr float kActionTail = 1.0f;     // before the checkpoint is granted
// Shorter than both actions (a play takes 4.7 s plus the mood fill, a wash 5.2 s plus the fill),
// so the item is back while inAction still blocks another use.
constexpr float kItemReturn = 3.0f;
constexpr float kBonesHintSeconds = 1.5f;
constexpr int kRewardItems = 4;


GameObject* FirstChild(const Ref<Text>& counter) {
  if (!counter || counter->transform().childCount() == 0) return nullptr;
  return &counter->transform().GetChild(0)->gameObject();
}

bool IsFull(const Ref<Image>& bar) { return bar && bar->fillAmount() >= 1.0f; }

}  // namespace

void KidCareSystem::Start() {
  ins = this;
  anim = Kid ? Kid->GetComponent<Animator>() : nullptr;
  if (!anim) Log::Warningf("KidCareSystem: '{}' has no kid animator; the kid will not react", name());
  BonesCount = 0;
  QM = QuestManager::ins;
  if (QM && (QM->currentQuest == kCareQuestA || QM->currentQuest == kCareQuestB)) {
    if (const PlayerLife* level = Level()) {
      const int n = level->CheckPointsInLevel;
      // A level with 6 checkpoints gives 3 plays and 3 washes.
      const int half = n / 2;
      ToysCount = half;
      washCount = half;
      joys = static_cast<float>(n);
      m_wash = static_cast<float>(half);
      m_ball = static_cast<float>(half);
    }
  }
  started_ = true;
  UpdateStats();
}

void KidCareSystem::OnEnable() {
  if (started_) SettleInterrupted();
}

void KidCareSystem::OnDisable() {
  // Hiding the care screen ends this object's routines; a component merely
  // disabled keeps them, so only the first case cuts anything short.
  if (gameObject().activeInHierarchy()) return;
  if (inAction) {
    // Between taking the count and raising checkPoints a use is spent but not yet rewarded, so it
    // is given back: cut off in the closing pauses, 2 plays left become 3 again. Before that point
    // there is nothing to return.
    if (running_.counted) {
      if (running_.kind == Item_Type::Toy) ++ToysCount;
      if (running_.kind == Item_Type::Wash) ++washCount;
    }
    inAction = false;
    interrupted_ = running_;
    running_ = {};
  }
}

void KidCareSystem::SettleInterrupted() {
  if (interrupted_.kind != Item_Type::None) {
    SetShown(interrupted_.shown, false);
    SetKidFlag(interrupted_.kind == Item_Type::Toy ? kHappy : kDrink, false);
    if (!IsFull(Mood)) SetShown(joyEffect, false);
    interrupted_ = {};
    // The bar keeps what it gained; the next action aims at checkPoints + 1 again and goes on from
    // there.
    if (QM) joys = static_cast<float>(QM->checkPoints);
    ShowCounters();
  }
  // Closing the screen ended the ResetItem routines that would have shown these items again.
  for (const Ref<DragDropScript>& obj : returning_) {
    if (!obj) continue;
    obj->transform().SetLocalPosition(obj->InitialPos);
    obj->gameObject().SetActive(true);
  }
  returning_.clear();
  SetShown(ToyDropEffect, false);
  SetShown(FoodDropEffect, false);
}

const PlayerLife* KidCareSystem::Level() const {
  if (!QM) {
    Log::Errorf("KidCareSystem: '{}' found no quest controller", name());
    return nullptr;
  }
  const PlayerLife* level = QM->CurrentStoryQuest();
  if (!level) Log::Errorf("KidCareSystem: '{}' found no story level at quest {}", name(), QM->currentQuest);
  return level;
}

void KidCareSystem::SetKidFlag(const char* flag, bool on) {
  if (anim) anim->SetBool(flag, on);
}

// The first number counts uses made, not uses left: 3 granted with 2 left shows "1 : 3".
void KidCareSystem::ShowCounters() {
  // fmt prints floats in their shortest form, so whole counts show no decimals.
  if (WashLeft) WashLeft->text = fmt::format("{} : {}", m_wash - static_cast<float>(washCount), m_wash);
  if (ToysLeft) ToysLeft->text = fmt::format("{} : {}", m_ball - static_cast<float>(ToysCount), m_ball);
}

void KidCareSystem::UpdateStats() {
  // Level() returns a record only when QM is set, so QM is used below without a check.
  const PlayerLife* level = Level();
  if (!level) return;
  if (BonesLeft) BonesLeft->text = fmt::format("{} : {}", QM->EatCount, level->EatsInLevel);
  ShowCounters();
  cp = static_cast<float>(QM->EatCount);
  joys = static_cast<float>(QM->checkPoints);
  if (QM->EatCount == level->EatsInLevel && Hunger) Hunger->SetFillAmount(1.0f);
  if (!IsFull(Hunger) && IsShown(eatEffect)) eatEffect->SetActive(false);
  if (QM->checkPoints == level->CheckPointsInLevel && Mood) Mood->SetFillAmount(1.0f);
  // This also ends the joy effect of a single action: the refresh after the mood fill hides it
  // unless the bar is full.
  if (!IsFull(Mood) && IsShown(joyEffect)) joyEffect->SetActive(false);
  QM->CheckQuestProgress();
}

void KidCareSystem::PerformAction(Item_Type Type, DragDropScript& Obj) {
  if (!isActiveAndEnabled()) return;
  // A refused drop starts no ResetItem, so the item stays visible and glides home when let go.
  const bool allowed = !IsFull(Mood) && !inAction;
  switch (Type) {
    case Item_Type::Wash:
      if (washCount > 0 && allowed) {
        StartRoutine(ResetItem(&Obj));
        StartRoutine(StartWash(washEffect));
      }
      break;
    case Item_Type::Toy:
      if (ToysCount > 0 && allowed) {
        StartRoutine(ResetItem(&Obj));
        StartRoutine(StartPlaying(ToyBeingPlayedWith));
      }
      break;
    case Item_Type::Bones:  // BonesCount is never raised: no meal is given here
    case Item_Type::Cake:
    case Item_Type::Milk:
    case Item_Type::None:
      break;
  }
}

// Raises the bar by 0.01 every 0.1 s until it reaches joys / CheckPointsInLevel. With 4
// checkpoints and none reached yet, joys is 1 and the target 0.25: about 25 steps, or 2.5 s from
// empty. The level is read again on each pass, and a missing bar or level ends the fill.
Routine KidCareSystem::MoodFill() {
  while (Mood) {
    const PlayerLife* level = Level();
    if (!level) co_return;
    if (level->CheckPointsInLevel <= 0) {
      Log::Warningf("KidCareSystem: '{}' level {} has no checkpoint target; the mood bar stays", name(),
                    QM->currentQuest);
      co_return;
    }
    const float target = joys / static_cast<float>(level->CheckPointsInLevel);
    const float fill = Mood->fillAmount();
    if (fill >= target || fill >= 1.0f) co_return;
    co_await WaitForSeconds(kFillInterval);
    if (Mood) Mood->SetFillAmount(Mood->fillAmount() + kFillStep);
  }
}

Routine KidCareSystem::StartPlaying(Ref<GameObject> obj) {
  inAction = true;
  running_ = {Item_Type::Toy, obj, false};
  SetShown(obj, true);
  SetKidFlag(kHappy, true);
  co_await WaitForSeconds(kActionLead);

  // Aims one checkpoint ahead, because checkPoints itself rises only when the action ends.
  if (QM) joys = static_cast<float>(QM->checkPoints + 1);
  SetShown(joyEffect, true);
  co_await MoodFill();

  --ToysCount;
  // From here until checkPoints rises, a closing screen has to give the play back.
  running_.counted = true;
  UpdateStats();
  SetKidFlag(kHappy, false);
  co_await WaitForSeconds(kPlayEnd);

  SetShown(obj, false);
  co_await WaitForSeconds(kActionTail);

  if (QM) ++QM->checkPoints;
  inAction = false;
  // Cleared before the refresh, so if the quest check in it hides the screen, OnDisable finds no
  // action to undo.
  running_ = {};
  UpdateStats();
}

// Follows the steps of StartPlaying, except that the kid's flag outlasts the shown object: the
// object goes 0.5 s after the count, the flag 1.2 s later. A play drops its flag first.
Routine KidCareSystem::StartWash(Ref<GameObject> obj) {
  inAction = true;
  running_ = {Item_Type::Wash, obj, false};
  SetShown(obj, true);
  SetKidFlag(kDrink, true);
  co_await WaitForSeconds(kActionLead);

  if (QM) joys = static_cast<float>(QM->checkPoints + 1);
  SetShown(joyEffect, true);
  co_await MoodFill();

  --washCount;
  running_.counted = true;
  UpdateStats();
  co_await WaitForSeconds(kWashRinse);

  SetShown(obj, false);
  co_await WaitForSeconds(kWashDry);

  SetKidFlag(kDrink, false);
  co_await WaitForSeconds(kActionTail);

  if (QM) ++QM->checkPoints;
  inAction = false;
  running_ = {};
  UpdateStats();
}

// Hiding the item ends its own glide, so it is put home here. The entry in returning_ lets
// SettleInterrupted bring it back if the wait is cut short.
Routine KidCareSystem::ResetItem(Ref<DragDropScript> Obj) {
  SetShown(ToyDropEffect, false);
  if (!Obj) co_return;
  Obj->gameObject().SetActive(false);
  Obj->transform().SetLocalPosition(Obj->InitialPos);
  returning_.push_back(Obj);
  co_await WaitForSeconds(kItemReturn);
  std::erase(returning_, Obj);
  if (Obj) Obj->gameObject().SetActive(true);
}

void KidCareSystem::CheckWhatIsPickedOrDropped(Item_Type Type, bool isDropped) {
  switch (Type) {
    case Item_Type::Toy:
    case Item_Type::Wash: {
      const int left = Type == Item_Type::Toy ? ToysCount : washCount;
      // A release hides the highlight even at zero, since a running action can use the last one
      // while the item is held.
      if (left > 0 || isDropped)
        SetShown(ToyDropEffect, !isDropped);
      else
        SetBtns();
      break;
    }
    case Item_Type::Bones: {
      if (BonesCount > 0 || isDropped) {
        SetShown(FoodDropEffect, !isDropped);
        break;
      }
      GameObject* hint = FirstChild(BonesLeft);
      // A hint already on show keeps the hide it was given, so a second pick-up
      // neither restarts nor shortens it.
      const bool showing = hint && hint->activeSelf();
      // This hides the bones hint too, which is why its state is read first and it is shown again
      // below.
      SetBtns();
      if (!hint) break;
      hint->SetActive(true);
      if (showing) break;
      // Hiding the care screen ends routines run on this object; with the quest controller as
      // runner, the timed hint need not end with it.
      Component* runner = QM && QM->isActiveAndEnabled() ? static_cast<Component*>(QM.get()) : this;
      runner->StartRoutine(QuestManager::TextInfo(hint, kBonesHintSeconds));
      break;
    }
    case Item_Type::Cake:
    case Item_Type::Milk:
    case Item_Type::None:
      break;
  }
}

void KidCareSystem::SetBtns() {
  for (const Ref<Text>* counter : {&BonesLeft, &ToysLeft, &WashLeft}) {
    GameObject* hint = FirstChild(*counter);
    if (hint && hint->activeSelf()) hint->SetActive(false);
  }
}

void KidCareSystem::watchVideoToGetItems(int id) { GiveReward(id); }

void KidCareSystem::GiveReward(int id) {
  switch (id) {
    case 0: SavedProgress::SetCake(kRewardItems); break;
    case 1: SavedProgress::SetBone(kRewardItems); break;
    case 2: SavedProgress::SetMilk(kRewardItems); break;
    case 3: SavedProgress::SetToy(kRewardItems); break;
    default:
      Log::Warningf("KidCareSystem: reward id {} is not one of 0..3; nothing granted", id);
      return;
  }
  UpdateStats();
}

void KidCareSystem::initiateTutorial() {
  if (IsShown(GuidePnl)) nextStep();
}

// Hides the current step, then shows the next or ends the guide. With 3 icons, steps 0 to 2 are
// shown and the call made on step 2 ends it. Each advance to another step adds a checkpoint, so
// those 3 icons give 2.
void KidCareSystem::nextStep() {
  const int icons = static_cast<int>(HandIcons.size());
  SetShown(GuidePnl, false);
  if (step >= 0 && step < icons) SetShown(HandIcons[static_cast<size_t>(step)], false);
  ++step;

  if (step < icons) {
    SetShown(GuidePnl, true);
    Text* text = GuidePnl ? GuidePnl->GetComponentInChildren<Text>(true) : nullptr;
    // Otherwise a step without its own text would still show the previous one.
    if (text) text->text.clear();
    if (QM) ++QM->checkPoints;
    if (step < static_cast<int>(instructions.size())) {
      if (text) text->text = instructions[static_cast<size_t>(step)];
    } else {
      Log::Warningf("KidCareSystem: '{}' has no guide text for step {}", name(), step);
    }
    SetShown(HandIcons[static_cast<size_t>(step)], true);
    return;
  }

  Tut = false;
  SetShown(GuidePnl, false);
  SavedProgress::SetCare(1);
  SetShown(MainCanvas, true);
  if (QM) {
    SetShown(QM->MainCam, true);
    SetShown(QM->mapPnl, true);
    QM->TagPlayer(true);
    QM->CheckQuestProgress();
  }
}

WILDKIN_REGISTER_COMPONENT(KidCareSystem);

}  // namespace wildkin
