/*
 * Turns the player's input into melee combos and skill casts, and handles hits taken and the magic
 * attacks with limited uses. Awake wires up camera, attack point and sibling components; Update
 * then reads input unless something freezes it, and starts AttackCombo or MonsterSkill. Both set
 * isCasting and nextFire, which keep a key press from starting one during the other. MagicAttack
 * is called from outside: it checks level and remaining uses, spends one and runs the same
 * MonsterSkill beside a refill routine. With no uses left it opens a panel, and watchVideoReward
 * adds uses for the attack kept in currentAttackId.
 */
#include "player/attack_trigger_c.h"

#include <algorithm>
#include <string>

#include "game/global_condition_c.h"
#include "game/saved_progress.h"
#include "game/shown.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/follow_camera.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/sdk/camera_shake.h"
#include "platform/store/stores.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"
#include "player/game_play.h"
#include "player/player_animation_c.h"
#include "player/player_mecanim_animation_c.h"
#include "story/quest_manager.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(AttackTriggerC);

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr int kComboLayer = 15;
constexpr int kSkillLayer = 16;
constexpr float kMeleeDashSpeed = 5.0f;  // units per second
constexpr float kMeleeDashTime = 0.2f;
constexpr float kComboResetGap = 0.5f;
// With the animator, the pause after a combo counts the clips current on the
// base layer as seconds, less this.
constexpr float kAnimatorComboPauseOffset = 0.3f;
constexpr float kLockHintSeconds = 1.5f;
constexpr float kRefillTick = 0.1f;
constexpr float kFireBallRefillStep = 0.025f;
constexpr float kEnergyBallRefillStep = 0.01f;

bool AimBlocker(const Collider& c) {
  return c.CompareTag("Enemy") || c.CompareTag("Building") || c.CompareTag("Props") || c.CompareTag("Vehicle");
}

}  // namespace

void AttackTriggerC::Awake() {
  // Comes first because stat receives it and the clip loop below uses it without a null test.
  if (!mainModel) mainModel = &gameObject();
  ins = this;

  stat = GetComponent<StatusC>();
  if (stat) {
    stat->mainModel = mainModel;
    stat->useMecanim = useMecanim;
  }
  gameObject().SetTag(kPlayerTag);
  motor = GetComponent<CharacterMotor>();
  controller = GetComponent<CharacterController>();
  audioSource = GetComponent<AudioSource>();

  if (!gameplay) gameplay = GetComponent<GamePlay>();

  if (!Maincam && MaincamPrefab) {
    if (GameObject* cam = Instantiate(*MaincamPrefab, transform().position(), transform().rotation()))
      Maincam = &cam->transform();
  }
  if (FollowCamera* cam = followCamera()) {
    // Any aiming type but Normal follows the zoom point if one is set; bodyTarget stays on the
    // player in both cases.
    cam->target = (cameraZoomPoint && aimingType != AimType::Normal) ? cameraZoomPoint : TransformRef(transform());
    cam->bodyTarget = transform();
  }

  CopyAttackValues();

  if (!useMecanim && !attackCombo.empty()) {
    if (Animation* clips = mainModel->GetComponent<Animation>()) {
      for (const std::string& clip : attackCombo) {
        // The first empty name ends the pass, so clips listed after it keep the layer they had.
        if (clip.empty()) break;
        if (AnimationState* state = clips->GetClip(clip)) state->layer = kComboLayer;
      }
    }
  }

  if (!attackPoint) {
    if (!attackPointPrefab) {
      Log::Error(kNoAttackPoint);
      // Without a point to attack from, freeze makes Update return at its first test, and the
      // remaining set-up below is skipped.
      freeze = true;
      return;
    }
    if (GameObject* point =
            Instantiate(*attackPointPrefab, transform().position(), transform().rotation(), &transform()))
      attackPoint = &point->transform();
  }

  if (!useMecanim) {
    if (PlayerAnimationC* driver = GetComponent<PlayerAnimationC>()) hurt = driver->hurt;
  }

  if (aimingType == AimType::Raycast) {
    if (FollowCamera* cam = followCamera()) cam->lockOn = true;
  }
}

void AttackTriggerC::Start() {
  // If this is still null here, MagicAttack and watchVideoReward look it up again when they are
  // called.
  QM = QuestManager::ins;
  UpdateAttacksLeft();
}

void AttackTriggerC::Update() {
  // These returns hold back input, aiming and the dash step, but do not stop routines that are
  // already running. atkDelay is the pause AttackCombo makes after the last clip.
  if (freeze || atkDelay || flinch || Time::timeScale == 0.0f) return;
  if (stat && stat->freeze) return;
  if (GlobalConditionC::freezeAll || GlobalConditionC::freezePlayer) return;

  // A combo's dash covers about 5 * 0.2 = 1 unit. A skill keeps meleefwd set through its cast time
  // and delay, so its reach depends on those.
  if (meleefwd && controller) controller->Move(transform().forward() * kMeleeDashSpeed * Time::deltaTime);

  if (aimingType == AimType::Raycast) {
    Aiming();
  } else if (FollowCamera* cam = followCamera(); cam && attackPoint) {
    attackPoint->SetRotation(cam->aimRotation());
  }

  if (Input::GetKey(KeyCode::A) && Time::time > nextFire && !isCasting) {
    // c survives between presses so that a combo can go on. With nextFire at 10.0, an attack at
    // 10.3 plays the next clip, while one at 10.6 starts from the first.
    if (Time::time > nextFire + kComboResetGap) c = 0;
    if (!attackCombo.empty()) {
      // Counts the hits still owed: AttackCombo takes one off per hit and ends when it finds none
      // left.
      ++conCombo;
      StartRoutine(AttackCombo());
    }
  }

  if (Input::GetButtonDown("Fire2") && Time::time > nextFire && !isCasting) {
    const bool ready = skillEquip >= 0 && skillEquip < static_cast<int>(skill.size()) &&
                       skill[static_cast<size_t>(skillEquip)].skillPrefab;
    if (ready && !(stat && stat->silence)) StartRoutine(MonsterSkill(skillEquip));
  }

  static constexpr KeyCode kSlotKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
  for (int slot = 0; slot < 3; ++slot) {
    if (!Input::GetKeyDown(kSlotKeys[slot]) || isCasting) continue;
    // A slot without a skill cannot be chosen; the one equipped before stays.
    if (slot < static_cast<int>(skill.size()) && skill[static_cast<size_t>(slot)].skillPrefab) skillEquip = slot;
  }
}

// Values other than 1 and 2, 0 among them, select MeleeFwd.
void AttackTriggerC::WhileAttackSet(int watk) {
  if (watk == 2)
    whileAttack = whileAtk::WalkFree;
  else if (watk == 1)
    whileAttack = whileAtk::Immobile;
  else
    whileAttack = whileAtk::MeleeFwd;
}

void AttackTriggerC::Flinch(const glm::vec3& dir) {
  if (sound.hurtVoice && stat && stat->health > 0 && audioSource) audioSource->PlayOneShot(sound.hurtVoice);
  // While the player is frozen a hit is heard but has no other effect here: no knock direction,
  // clip or camera shake.
  if (GlobalConditionC::freezePlayer) return;
  knock = dir;
  TakeMovement();
  if (!hurt.empty()) {
    if (useMecanim) {
      if (Animator* animator = mainModel ? mainModel->GetComponentInChildren<Animator>() : nullptr)
        animator->Play(hurt);
    } else {
      PlayAtOnce(hurt);
    }
  }
  if (Maincam) {
    if (CameraShake* shake = Maincam->gameObject().GetComponent<CameraShake>()) shake->Shake();
  }
  GiveMovementBack();
}

void AttackTriggerC::MagicAttack(int id) {
  if (!QM) QM = QuestManager::ins;
  if (!QM) return;

  const bool open = (id == kFireBall && QM->PlayerLevel >= kFireBallLevel) ||
                    (id == kEnergyBall && QM->PlayerLevel >= kEnergyBallLevel);
  if (!open) {
    Button* btn = id == kFireBall ? QM->FireBallAttackBtn.get() : QM->EnergyBallAttackBtn.get();
    if (!btn || btn->transform().childCount() == 0) return;
    GameObject& hint = btn->transform().GetChild(0)->gameObject();
    // A hint already on screen is left alone, so repeated taps do not start a second timed routine
    // on it.
    if (hint.activeSelf()) return;
    hint.SetActive(true);
    // The hint belongs to the quest controller's screen; its routine lives
    // there too, unless that controller is switched off.
    if (QM->isActiveAndEnabled())
      QM->StartRoutine(QuestManager::TextInfo(&hint, kLockHintSeconds));
    else
      StartRoutine(QuestManager::TextInfo(&hint, kLockHintSeconds));
    return;
  }

  // A slot the content left without a skill has nothing to cast: keep the
  // player's use rather than spend it on nothing.
  if (id >= static_cast<int>(skill.size()) || !skill[static_cast<size_t>(id)].skillPrefab) {
    Log::Errorf("AttackTriggerC: magic attack {} skipped, skill slot {} has no skill template", id, id);
    return;
  }

  const int uses = SavedProgress::GetAtkCount(QM->C_Player, id);
  if (uses <= 0) {
    // The reward call brings no id, so the attack that ran out is remembered here for
    // watchVideoReward.
    currentAttackId = id;
    SetShown(QM->AtkWatchVideoPnl, true);
    SetShown(QM->GameBtns, false);
    SetShown(QM->mapPnl, false);
    QM->TagPlayer(false);
    return;
  }
  // The use is taken off before the routines start; with 2 left, the saved count and the label
  // both go to 1.
  SavedProgress::SetAtkCount(QM->C_Player, id, uses - 1);
  if (id < static_cast<int>(QM->AttacksLeft.size())) {
    if (Text* label = QM->AttacksLeft[static_cast<size_t>(id)].get()) label->text = std::to_string(uses - 1);
  }
  StartRoutine(MonsterSkill(id));
  StartRoutine(RefillButtonRoutine(id));
}

void AttackTriggerC::watchVideoReward() {
  if (!QM) QM = QuestManager::ins;
  if (!QM) return;
  // Absent counts as none here, not as the fresh default of two.
  const std::string key = SavedProgress::AtkCount(QM->C_Player, currentAttackId);
  SavedProgress::SetAtkCount(QM->C_Player, currentAttackId, Stores::Progress().GetInt(key, 0) + kVideoRewardUses);
  // Reverses what MagicAttack did on opening the panel: buttons and map come back and the player
  // is tagged again. The two blocks have to change together.
  SetShown(QM->AtkWatchVideoPnl, false);
  SetShown(QM->GameBtns, true);
  SetShown(QM->mapPnl, true);
  QM->TagPlayer(true);
  UpdateAttacksLeft();
}

void AttackTriggerC::UpdateAttacksLeft() {
  if (!QM) return;
  for (int id : {kFireBall, kEnergyBall}) {
    if (id >= static_cast<int>(QM->AttacksLeft.size())) break;
    if (Text* label = QM->AttacksLeft[static_cast<size_t>(id)].get())
      label->text = std::to_string(SavedProgress::GetAtkCount(QM->C_Player, id));
  }
}

void AttackTriggerC::Aiming() {
  if (!attackPoint) return;
  FollowCamera* follow = followCamera();
  Camera* cam = Maincam ? Maincam->gameObject().GetComponent<Camera>() : nullptr;
  if (!cam) cam = Camera::main();
  RaycastHit hit;
  // The ray runs through the centre of the view. Its z is ignored, since ViewportPointToRay puts
  // in the near plane itself. With no camera or no hit, the attack point takes the follow camera's
  // aim instead.
  if (!cam || !Physics::Raycast(cam->ViewportPointToRay(glm::vec3(0.5f, 0.5f, 0.0f)), hit)) {
    if (follow) attackPoint->SetRotation(follow->aimRotation());
    return;
  }
  // A hit on anything else, such as untagged ground, leaves the attack point turned as it was.
  if (hit.collider && AimBlocker(*hit.collider)) attackPoint->LookAt(hit.point);
}

void AttackTriggerC::CopyAttackValues() {
  if (!stat) return;
  str = stat->addAtk;
  matk = stat->addMatk;
}

// canControl is a plain flag, not a count: a single GiveMovementBack frees the player, however
// many callers took movement before.
void AttackTriggerC::TakeMovement() {
  if (motor) motor->canControl = false;
}

void AttackTriggerC::GiveMovementBack() {
  if (motor) motor->canControl = true;
}

void AttackTriggerC::PlayAtOnce(const std::string& clip) {
  if (Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr)
    clips->PlayQueued(clip, QueueMode::PlayNow);
}

FollowCamera* AttackTriggerC::followCamera() const {
  return Maincam ? Maincam->gameObject().GetComponent<FollowCamera>() : nullptr;
}

Button* AttackTriggerC::RefillButton(int id) const {
  if (!QM) return nullptr;
  if (id == kFireBall) return QM->FireBallAttackBtn.get();
  if (id == kEnergyBall) return QM->EnergyBallAttackBtn.get();
  return nullptr;
}

// Plays the combo from clip c on, one hit per turn of the loop, for as long as conCombo owes hits.
// Each turn starts the clip, waits atkDelay1, makes the hit object, then waits attackSpeed, or the
// longer pause after the last clip.
Routine AttackTriggerC::AttackCombo() {
  const int length = static_cast<int>(attackCombo.size());
  // c outlives the routine, so a list that became shorter since the last attack would otherwise be
  // read past its end.
  if (c >= length) c = 0;
  float afterComboWait = 0.0f;
  if (attackCombo[static_cast<size_t>(c)].empty()) {
    Log::Error(kNoComboClip);
    co_return;
  }
  CopyAttackValues();
  // Set after the exit for an empty clip name; set earlier, that exit would leave it on and block
  // further attacks and skills.
  isCasting = true;
  if (whileAttack == whileAtk::MeleeFwd) {
    TakeMovement();
    StartRoutine(MeleeDash());
  } else if (whileAttack == whileAtk::Immobile) {
    TakeMovement();
    isAttacking = true;
  }
  if (c < static_cast<int>(sound.attackComboVoice.size()) && audioSource) {
    if (const auto& voice = sound.attackComboVoice[static_cast<size_t>(c)]) audioSource->PlayOneShot(voice);
  }

  while (true) {
    if (conCombo <= 0) {
      isCasting = false;
      GiveMovementBack();
      isAttacking = false;
      co_return;
    }
    const std::string clip = attackCombo[static_cast<size_t>(c)];
    if (useMecanim) {
      if (auto* driver = GetComponent<PlayerMecanimAnimationC>()) driver->AttackAnimation(clip);
      // One current clip gives a pause of 0.7 seconds, two give 1.7. The other branch takes the
      // length of the clip itself.
      if (Animator* animator = mainModel ? mainModel->GetComponentInChildren<Animator>() : nullptr)
        afterComboWait = static_cast<float>(animator->GetCurrentClipCount(0)) - kAnimatorComboPauseOffset;
    } else if (Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr) {
      if (const AnimationState* state = clip.empty() ? nullptr : clips->GetClip(clip)) {
        afterComboWait = state->length;
        // Only the playing copy runs at the combo's speed; the clip itself
        // keeps its own for everything else that plays it.
        if (AnimationState* playing = clips->PlayQueued(clip, QueueMode::PlayNow))
          playing->speed = attackAnimationSpeed;
      }
    }
    co_await WaitForSeconds(atkDelay1);

    ++c;
    nextFire = Time::time + attackSpeed;
    BulletStatusC* carrier = nullptr;
    if (attackPrefab && attackPoint) {
      if (GameObject* hitObject = Instantiate(*attackPrefab, attackPoint->position(), attackPoint->rotation())) {
        carrier = hitObject->GetComponent<BulletStatusC>();
        if (carrier)
          carrier->Setting(str, matk, kPlayerTag, &gameObject());
        else
          Log::Errorf("AttackTriggerC: attackPrefab '{}' has no BulletStatusC", hitObject->name());
      }
    } else if (!attackPrefab) {
      Log::Error("AttackTriggerC: no attackPrefab to make the hit with");
    }
    --conCombo;
    if (carrier && stat && stat->hiddenStatus.drainTouch > 0) carrier->drainHp += stat->hiddenStatus.drainTouch;

    if (c < length) {
      co_await WaitForSeconds(attackSpeed);
    } else {
      c = 0;
      // Update returns while this is set, so a key held down cannot add a hit during the pause.
      // The next turn of the loop then finds conCombo at zero and gives movement back.
      atkDelay = true;
      co_await WaitForSeconds(afterComboWait);
      atkDelay = false;
    }
  }
}

// Just raises and drops the flag; the motion itself comes from Update, frame by frame.
Routine AttackTriggerC::MeleeDash() {
  meleefwd = true;
  co_await WaitForSeconds(kMeleeDashTime);
  meleefwd = false;
}

Routine AttackTriggerC::MonsterSkill(int s) {
  if (s < 0 || s >= static_cast<int>(skill.size())) co_return;
  // A copy: the cast outlives any change to the slot while it runs.
  const SkillSetting sk = skill[static_cast<size_t>(s)];
  // A skill breaks the combo, so the next melee attack begins with the first clip.
  c = 0;
  int cost = sk.manaCost;
  // mpReduce is a percentage: a cost of 50 with 30 becomes 70 * 50 / 100 = 35, rounded down by the
  // integer division. From 100 upwards the skill is free.
  if (stat && stat->hiddenStatus.mpReduce > 0) cost = std::max(0, 100 - stat->hiddenStatus.mpReduce) * cost / 100;
  // Short of mana the cast still goes ahead, one frame late.
  if (stat && stat->mana < static_cast<float>(cost)) co_await NextFrame{};
  if (!sk.sendMsg.empty()) gameObject().SendMessage(sk.sendMsg);
  if (stat) stat->mana -= static_cast<float>(cost);
  if (sk.skillAnimation.empty()) {
    Log::Error(kNoSkillAnimation);
    co_return;
  }
  CopyAttackValues();
  // Needed although Update asks before it starts a cast, because MagicAttack starts this routine
  // without asking.
  if (stat && stat->silence) co_return;
  if (sound.magicCastVoice && audioSource) {
    audioSource->clip = sound.magicCastVoice;
    audioSource->Play();
  }
  isCasting = true;
  if (sk.whileAttack == whileAtk::MeleeFwd) {
    TakeMovement();
    meleefwd = true;
  } else if (sk.whileAttack == whileAtk::Immobile) {
    TakeMovement();
  }
  if (useMecanim) {
    if (auto* driver = GetComponent<PlayerMecanimAnimationC>()) driver->AttackAnimation(sk.skillAnimation);
  } else if (Animation* clips = mainModel ? mainModel->GetComponent<Animation>() : nullptr) {
    if (AnimationState* state = clips->GetClip(sk.skillAnimation)) {
      state->layer = kSkillLayer;
      clips->PlayQueued(sk.skillAnimation, QueueMode::PlayNow);
    }
  }
  if (sk.castEffect) {
    if (GameObject* eff = Instantiate(*sk.castEffect, transform().position(), transform().rotation(), &transform()))
      castEff = eff;
  }
  // isCasting lasts longer than this. With a cast time of 0.5 and a delay of 1, nextFire passes
  // after 1 second but input is taken again after 1.5.
  nextFire = Time::time + sk.skillDelay;
  if (FollowCamera* cam = followCamera()) cam->lockOn = true;
  co_await WaitForSeconds(sk.castTime);

  // Raycast aiming keeps the lock that Awake switched on, so it is released for Normal aiming
  // alone.
  if (aimingType == AimType::Normal) {
    if (FollowCamera* cam = followCamera()) cam->lockOn = false;
  }
  if (castEff) Destroy(castEff.get());
  if (sk.skillPrefab) {
    // A skill without its own AttackPoint leaves from the player's transform, not from the
    // attackPoint the melee hits use.
    Transform* from = sk.AttackPoint ? sk.AttackPoint.get() : &transform();
    if (GameObject* shot = Instantiate(*sk.skillPrefab, from->position(), from->rotation())) {
      if (auto* carrier = shot->GetComponent<BulletStatusC>()) carrier->Setting(str, matk, kPlayerTag, &gameObject());
      Log::Info(shot->name());
    }
  } else {
    Log::Errorf("AttackTriggerC: skill slot {} has no skill template, nothing cast", s);
  }
  co_await WaitForSeconds(sk.skillDelay);
  meleefwd = false;
  isCasting = false;
  GiveMovementBack();
}

// Blocks the button and fills its image step by step until it can be pressed again. The fire ball
// needs about 1 / 0.025 = 40 ticks of 0.1 seconds, some 4 seconds; the energy ball needs 100
// ticks, some 10 seconds.
Routine AttackTriggerC::RefillButtonRoutine(int id) {
  Ref<Button> btn = RefillButton(id);
  if (!btn) co_return;
  const float step = id == kFireBall ? kFireBallRefillStep : kEnergyBallRefillStep;
  btn->interactable = false;
  Ref<Image> image = btn->GetComponent<Image>();
  float fill = 0.0f;
  if (image) image->SetFillAmount(fill);
  while (fill < 1.0f) {
    co_await WaitForSeconds(kRefillTick);
    // Tested again after each wait, because the button may have gone in the meantime; the image
    // gets the same test before each use.
    if (!btn) co_return;
    fill = std::clamp(fill + step, 0.0f, 1.0f);
    if (image) image->SetFillAmount(fill);
  }
  btn->interactable = true;
}

}  // namespace wildkin
