/*
 * Drives a companion with a per-frame state machine, and with routines for the timed parts. Start
 * gathers the components and the master; after that Update dashes, backs away from a hit, or picks
 * the closest enemy and runs one step of followState. Reaching an enemy starts AttackBurst, which
 * holds freeze so that Update stands still while it casts and makes hit objects, and ends in
 * CheckDistance, which picks the next state or burst. The routines and Update talk through flags
 * (flinch, cancelAttack, meleefwd, bursting_), so stopping a routine early means clearing its
 * flags too.
 */
#include "player/ai_friend_c.h"

#include <glm/gtx/norm.hpp>

#include <cmath>
#include <limits>

#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/tag_handle.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "player/game_play.h"
#include "story/quest_manager.h"

namespace wildkin {

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kEnemyTag = "Enemy";
// The closest-enemy scan reads this list every frame: resolved once per engine.
const TagHandle kEnemies{kEnemyTag};
constexpr const char* kAllyTag = "Ally";

// An enemy's "Flinch" message reaches an ally only while its companion AI is
// on (the message would otherwise reach a switched-off component too).
bool CompanionAiOn(GameObject& ally) {
  const AIfriendC* ai = ally.GetComponent<AIfriendC>();
  return ai && ai->enabled();
}

}  // namespace

// The gate is one static slot, so a second companion that wakes stores the same function in it
// again.
void AIfriendC::Awake() { BulletStatusC::allyFlinchGate = CompanionAiOn; }

void AIfriendC::Start() {
  controller = GetComponent<CharacterController>();
  stat = GetComponent<StatusC>();
  source_ = GetComponent<AudioSource>();
  if (GameObject* player = GameObject::FindWithTag(kPlayerTag)) Mate = &player->transform();
  if (GameObject* enemy = GameObject::FindWithTag(kEnemyTag)) followTarget = &enemy->transform();

  gameObject().SetTag(kAllyTag);
  Quest = QuestManager::ins;
  // For a pet, the value from GamePlay replaces any master set in the content, so GamePlay::ins
  // must already be set when this runs.
  if (isPet) {
    if (GamePlay::ins)
      master = GamePlay::ins->PetMaster;
    else
      Log::Errorf("AIfriendC: pet '{}' found no GamePlay to take its master from", name());
  }

  if (Animator* own = GetComponent<Animator>()) animator = own;
  // Settled before the next line hands it to stat, and before Clips() looks for animations on it.
  if (!mainModel) mainModel = &gameObject();
  if (stat) stat->mainModel = mainModel;
  if (!master) Log::Info(kNoMaster);
  if (!attackPoint) attackPoint = &transform();
  if (stat) stat->useMecanim = useMecanim;
  if (!stat) Log::Errorf("AIfriendC: '{}' has no StatusC; its attacks carry no attack values", name());
  if (!controller) Log::Errorf("AIfriendC: '{}' has no CharacterController; it moves without one", name());

  // Overrides the value from the content. The default list holds one empty name, which gives a
  // burst of one hit with no clip.
  continueAttack = static_cast<int>(attackAnimation.size());
  TakeAttackValues();

  // Starting on the master's spot means the first FollowMaster step is normally within
  // kMasterReached and turns to Idle.
  if (master) transform().SetPosition(master->position());

  if (!useMecanim) {
    if (Animation* clips = Clips()) {
      if (!movingAnimation.empty()) clips->Play(movingAnimation);
      if (AnimationState* hurt = hurtAnimation.empty() ? nullptr : clips->GetClip(hurtAnimation))
        hurt->layer = kHurtLayer;
    }
  } else {
    if (!animator && mainModel) {
      animator = mainModel->GetComponent<Animator>();
      if (!animator) animator = mainModel->GetComponentInChildren<Animator>();
    }
    if (animator) animator->SetBool("run", true);
  }
  followState = AIStatef::FollowMaster;
}

void AIfriendC::Update() {
  if (!master) return;
  // Must come before the Frozen() test: AttackBurst holds freeze while Dash runs, so the dash
  // would not move if that test came first. A freeze on stat still stops it. At 5 units per second
  // for 0.2 seconds it covers about one unit.
  if (meleefwd && !(stat && stat->freeze)) {
    MoveBy(transform().forward() * (kDashSpeed * Time::deltaTime));
    return;
  }
  if (Frozen()) return;
  if (useMecanim && animator) animator->SetBool("hurt", flinch);
  if (flinch) {
    cancelAttack = true;
    // Lasts as long as KnockBack keeps flinch set: 0.5 units per second over 0.2 seconds is about
    // 0.1 unit. SimpleMove is handed the speed itself, while the fallback has to multiply by the
    // frame time.
    const glm::vec3 back = -transform().forward() * kKnockBackSpeed;
    if (controller)
      controller->SimpleMove(back);
    else
      transform().SetPosition(transform().position() + back * Time::deltaTime);
    return;
  }

  FindClosestEnemy();
  // FindClosestEnemy keeps the old target when it finds no enemy, so the player animal steps in
  // just when the reference is empty.
  if (!followTarget) followTarget = Mate;

  switch (followState) {
    case AIStatef::Moving: {
      masterDistance = HorizontalDistance(master->position());
      // With the default detectRange of 100 the chase is given up beyond 105 units from the
      // master.
      if (masterDistance > detectRange + kLeaveFightMargin) {
        followState = AIStatef::FollowMaster;
        PlayMoving();
        break;
      }
      if (!followTarget) {
        followState = AIStatef::Idle;
        PlayIdle();
        break;
      }
      const glm::vec3 target = followTarget->position();
      // Height counts in this distance, unlike in the one Pausing compares with the same
      // approachDistance.
      const float d = glm::distance(transform().position(), target);
      if (d <= approachDistance) {
        followState = AIStatef::Pausing;
        PlayIdle();
        if (!TargetIsPlayer()) StartBurst();
      } else if (d < lostSight) {
        // The step follows the facing left by the previous frame; the turn after it aims the next
        // step.
        MoveBy(transform().forward() * (speed * Time::deltaTime));
        FaceAtOwnHeight(target);
      } else {
        followState = AIStatef::Idle;
        PlayIdle();
      }
      break;
    }
    case AIStatef::Pausing: {
      if (followTarget) {
        FaceAtOwnHeight(followTarget->position());
        distance = HorizontalDistance(followTarget->position());
      }
      masterDistance = HorizontalDistance(master->position());
      // This leash is much shorter than that of the chase: a companion standing at its target
      // turns back beyond 12 units.
      if (masterDistance > kPausingLeash) {
        followState = AIStatef::FollowMaster;
        PlayMoving();
      } else if (!followTarget || distance > approachDistance) {
        followState = AIStatef::Moving;
        PlayMoving();
      }
      break;
    }
    case AIStatef::Idle: {
      if (followTarget) distance = HorizontalDistance(followTarget->position());
      masterDistance = HorizontalDistance(master->position());
      // The player animal can be the target here as well; the chase it starts then ends in Pausing
      // without a burst.
      const bool nothingToChase =
          !followTarget || distance >= detectRange ||
          std::abs(followTarget->position().y - transform().position().y) > kIdleHeightLimit;
      if (nothingToChase) {
        // The walk home ends within 5 units and begins again beyond 8. The gap keeps the companion
        // from flipping between Idle and FollowMaster whenever the master takes a small step.
        if (masterDistance > kIdleLeash) {
          followState = AIStatef::FollowMaster;
          PlayMoving();
        }
      } else {
        followState = AIStatef::Moving;
        PlayMoving();
      }
      break;
    }
    case AIStatef::FollowMaster: {
      const glm::vec3 home = master->position();
      if (glm::distance(transform().position(), home) > kMasterReached) {
        MoveBy(transform().forward() * (speed * Time::deltaTime));
        FaceAtOwnHeight(home);
      } else {
        followState = AIStatef::Idle;
        PlayIdle();
      }
      break;
    }
    case AIStatef::Escape:
      break;
  }
}

void AIfriendC::FindClosestEnemy() {
  // The engine's tag index, read in place: no search result is built.
  const glm::vec3 here = transform().position();
  GameObject* closest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (GameObject* enemy : kEnemies.list().objects) {
    if (!enemy->activeInHierarchy()) continue;
    // Squared distances order the enemies just as well and save a root for each one. The strict
    // comparison below keeps the first of two equally near enemies.
    const float d2 = glm::distance2(enemy->transform().position(), here);
    if (d2 < best) {
      best = d2;
      closest = enemy;
    }
  }
  if (closest) followTarget = &closest->transform();
}

void AIfriendC::Flinch(const glm::vec3& /*dir*/) {
  if (stability) return;
  if (hurtVoice && stat && stat->health > 0 && source_) {
    source_->clip = hurtVoice;
    source_->Play();
  }
  // Outlives the knock-back on purpose of the burst's later check: with the default cast of 0.5
  // seconds, flinch (0.2 seconds) can be over before AttackBurst wakes, and this flag still tells
  // it to stop.
  cancelAttack = true;
  if (followTarget) FaceAtOwnHeight(followTarget->position());
  StartRoutine(KnockBack());
  PlayMoving();
  followState = AIStatef::Moving;
}

bool AIfriendC::Frozen() const { return freeze || (stat && stat->freeze) || GlobalConditionC::freezeAll; }

float AIfriendC::HorizontalDistance(const glm::vec3& point) const {
  const glm::vec3 here = transform().position();
  return glm::distance(here, glm::vec3(point.x, here.y, point.z));
}

// Looking at a point of its own height keeps the body level. Movement follows forward, so a tilt
// towards a higher or lower target would send the steps up or down.
void AIfriendC::FaceAtOwnHeight(const glm::vec3& point) {
  transform().LookAt(glm::vec3(point.x, transform().position().y, point.z));
}

void AIfriendC::MoveBy(const glm::vec3& motion) {
  if (controller)
    controller->Move(motion);
  else
    transform().SetPosition(transform().position() + motion);
}

Animation* AIfriendC::Clips() const { return mainModel ? mainModel->GetComponent<Animation>() : nullptr; }

void AIfriendC::PlayIdle() {
  if (useMecanim) {
    if (animator) animator->SetBool("run", false);
  } else if (Animation* clips = Clips(); clips && !idleAnimation.empty()) {
    clips->Play(idleAnimation);
  }
}

void AIfriendC::PlayMoving() {
  if (useMecanim) {
    if (animator) animator->SetBool("run", true);
  } else if (Animation* clips = Clips(); clips && !movingAnimation.empty()) {
    clips->Play(movingAnimation);
  }
}

void AIfriendC::PlayAttackClip(const std::string& clip) {
  if (clip.empty()) return;
  if (useMecanim) {
    if (animator) animator->Play(clip);
  } else if (Animation* clips = Clips()) {
    clips->PlayQueued(clip, QueueMode::PlayNow);
  }
}

// Mate is tested first so that an empty target does not pass for the player when no player was
// found.
bool AIfriendC::TargetIsPlayer() const { return Mate && followTarget == Mate; }

void AIfriendC::TakeAttackValues() {
  if (!stat) return;
  atk = stat->atk;
  mag = stat->matk;
}

void AIfriendC::MakeAttackObject() {
  if (!attackPrefab) {
    Log::Errorf("AIfriendC: '{}' has no attackPrefab to hit with", name());
    return;
  }
  Transform& point = attackPoint ? *attackPoint : transform();
  GameObject* hit = Instantiate(*attackPrefab, point.position(), point.rotation());
  if (!hit) return;
  // The hit carries the player's tag rather than this object's Ally tag, while the last argument
  // still names the companion itself.
  if (BulletStatusC* carrier = hit->GetComponent<BulletStatusC>())
    carrier->Setting(atk, mag, kPlayerTag, &gameObject());
  else
    Log::Errorf("AIfriendC: attackPrefab '{}' of '{}' has no BulletStatusC", hit->name(), name());
}

void AIfriendC::CheckDistance() {
  if (!master) return;
  masterDistance = HorizontalDistance(master->position());
  if (masterDistance > detectRange + kLeaveFightMargin) {
    followState = AIStatef::FollowMaster;
    PlayMoving();
  } else if (!followTarget) {
    PlayIdle();
    followState = AIStatef::Idle;
  } else if (glm::distance(transform().position(), followTarget->position()) <= approachDistance) {
    FaceAtOwnHeight(followTarget->position());
    // The player animal is a resting place, never something to hit.
    if (TargetIsPlayer()) {
      followState = AIStatef::Pausing;
      PlayIdle();
    } else {
      StartBurst();
    }
  } else {
    followState = AIStatef::Moving;
    PlayMoving();
  }
}

// One burst: per hit a cast wait, the hit object and a pause, then a rest at the end. With the
// default times one clip takes 0.5 + 0.8 + 1.0 = 2.3 seconds, three clips 3 * 1.3 + 1.0 = 4.9.
Routine AIfriendC::AttackBurst() {
  // Copied once per burst, so a change to the values on stat counts from the next burst on.
  TakeAttackValues();
  cancelAttack = false;
  int c = 0;
  if (flinch) co_await NextFrame{};
  while (c < continueAttack && followTarget) {
    freeze = true;
    if (attackType == AIatkType::MeleeDash) StartRoutine(Dash());
    FaceAtOwnHeight(followTarget->position());
    if (c < static_cast<int>(attackAnimation.size())) PlayAttackClip(attackAnimation[c]);
    if (castEffect) castEffect->SetActive(true);
    co_await WaitForSeconds(attackCast);
    if (flinch || (stat && stat->freeze)) {
      freeze = false;
      c = continueAttack;
      co_await NextFrame{};
    }
    if (cancelAttack && !(stat && stat->freeze)) {
      freeze = false;
      c = continueAttack;
      break;
    }
    if (c >= 0 && c < static_cast<int>(attackVoice.size()) && attackVoice[c] && source_)
      source_->PlayOneShot(attackVoice[c]);
    MakeAttackObject();
    ++c;
    co_await WaitForSeconds(continueAttackDelay);
  }
  if (castEffect) castEffect->SetActive(false);
  co_await WaitForSeconds(attackDelay);
  freeze = false;
  // Must be cleared before CheckDistance, which may ask for the next burst at once; StartBurst
  // would ignore that request while the flag is set.
  bursting_ = false;
  CheckDistance();
}

void AIfriendC::StartBurst() {
  if (bursting_) return;
  bursting_ = true;
  StartRoutine(AttackBurst());
}

void AIfriendC::OnDisable() {
  // Switching off stops the routines; what they would have cleared at their
  // end must not outlive them, or a companion shown again mid-knock-back
  // would back away (or dash) for good.
  bursting_ = false;
  flinch = false;
  meleefwd = false;
}

Routine AIfriendC::Dash() {
  meleefwd = true;
  co_await WaitForSeconds(kDashSeconds);
  meleefwd = false;
}

Routine AIfriendC::KnockBack() {
  flinch = true;
  co_await WaitForSeconds(kFlinchSeconds);
  flinch = false;
}

WILDKIN_REGISTER_COMPONENT(AIfriendC);

}  // namespace wildkin
