#include "enemies/ai_set_c.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "enemies/patrolling_ai_c.h"
#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/tag_handle.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/canvas.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(AIsetC);

namespace {

glm::vec3 AtHeight(const glm::vec3& p, float y) { return {p.x, y, p.z}; }

// The target search's hits. Enemies search one at a time and use the hits
// before the next one searches, so one buffer serves them all (an enemy's
// own would be a vector and its growth room, thousands of times over).
std::vector<Collider*>& SearchHits() {
  static std::vector<Collider*> hits;
  return hits;
}

// The tags the AI looks for every frame, resolved once per engine.
const TagHandle kPlayerTargets{AIsetC::kPlayerTag};
const TagHandle kAllyTargets{AIsetC::kAllyTag};

}  // namespace

// ---- Set-up ----------------------------------------------------------------

void AIsetC::Start() {
  gameObject().SetTag(kEnemyTag);

  if (Canvas* canvas = GetComponentInChildren<Canvas>()) {
    HealthCanvas = canvas;
    ShowHealthCanvas(false);
  }

  if (!attackPoint) attackPoint = transform();
  if (!mainModel) mainModel = &gameObject();
  stat = GetComponent<StatusC>();
  if (stat) {
    stat->useMecanim = useMecanim;
    stat->mainModel = mainModel;
    atk = stat->atk;
    matk = stat->matk;
  } else {
    Log::Errorf("AIsetC: '{}' has no status component; it will not act", name());
  }
  controller = GetComponent<CharacterController>();
  voiceSource = GetComponent<AudioSource>();
  clips = mainModel->GetComponent<Animation>();

  followState = AIState::Idle;
  if (!useMecanim) {
    if (Animation* a = Clips()) {
      if (!idleAnimation.empty()) a->Play(idleAnimation);
      if (!hurtAnimation.empty()) {
        if (AnimationState* hurt = a->GetClip(hurtAnimation)) hurt->layer = kHurtLayer;
      }
    }
  } else if (!animator) {
    animator = mainModel->GetComponentInChildren<Animator>();
  }

  patrol = GetComponent<PatrollingAiC>();
  if (!patrol) Log::Errorf("AIsetC: '{}' has no patrol component; it will not wander or flee", name());
  isPatrolling = patrol && patrol->enabled();
}

// ---- Each frame --------------------------------------------------------------

// Each handle is resolved once per frame into a plain pointer: a Ref read is a
// look-up in the handle table, and nothing this frame can end what it names
// (destroys take effect after the frame).
void AIsetC::Update() {
  StatusC* status = stat.get();
  if (!status || status->dead) return;

  if (!Agressive) {
    detectRange = 0.0f;
    PassiveCheck();
  } else {
    TargetSearch(*status);
  }

  if (useMecanim) {
    if (Animator* a = animator.get()) a->SetBool("hurt", flinch);
  }

  CharacterController* mover = controller.get();
  if (flinch) {
    if (mover) mover->Move(knock * kKnockSpeed * Time::deltaTime);
    return;
  }
  if (freeze || status->freeze) return;

  Transform* target = followTarget.get();
  // Nothing stops here when everything is frozen: a target puts the enemy
  // back to Moving below, but the next frame makes it Idle again before it
  // can take a step.
  if (GlobalConditionC::freezeAll ||
      (!target && (followState == AIState::Moving || followState == AIState::Pausing))) {
    followState = AIState::Idle;
    PlayIdle();
  }
  if (!target) return;

  Transform& self = transform();
  const glm::vec3 own = self.position();
  const glm::vec3 targetAt = target->position();
  distance = glm::distance(own, AtHeight(targetAt, own.y));

  switch (followState) {
    case AIState::Idle:
      PlayIdle();
      followState = AIState::Moving;
      ShowHealthCanvas(true);
      break;
    case AIState::Pausing:
      PlayIdle();
      FaceAtOwnHeight(targetAt);
      if (distance > approachDistance) followState = AIState::Moving;
      break;
    case AIState::Moving:
      PlayMoving();
      if (distance <= approachDistance) {
        followState = AIState::Pausing;
        StartRoutine(Attack());
      } else if (distance < lostSight) {
        if (mover) mover->Move(self.forward() * speed * Time::deltaTime);
        // Read after the move: its hit messages may have moved the target.
        FaceAtOwnHeight(target->position());
      } else {
        // Given up: the target is let go too. Kept, it would be taken
        // straight back as Idle -> Moving on the next frame, so for as long
        // as it stays away the enemy would flip between chasing and giving up
        // and its health bar would flash on and off every other frame.
        status->health = status->maxHealth;
        followTarget = nullptr;
        followState = AIState::Idle;
        ShowHealthCanvas(false);
        PlayIdle();
      }
      break;
    case AIState::Patrol:
      break;
  }
}

void AIsetC::TargetSearch(const StatusC& status) {
  float radius = detectRange;
  if (status.health < status.maxHealth) radius = detectRange + lostSight + kWoundedSearchExtra;

  const glm::vec3 own = transform().position();
  std::vector<Collider*>& nearby = SearchHits();
  const int count = Physics::OverlapSphereTagged(own, radius, {kPlayerTargets.get(), kAllyTargets.get()}, nearby);
  Transform* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (int k = 0; k < count; ++k) {
    Collider* c = nearby[static_cast<size_t>(k)];
    const glm::vec3 d = c->transform().position() - own;
    const float sq = glm::dot(d, d);
    if (sq < best) {
      best = sq;
      nearest = &c->transform();
    }
  }
  if (nearest) followTarget = nearest;
}

void AIsetC::PassiveCheck() {
  GameObject* player = kPlayerTargets.list().FirstActive();
  gos = player;
  if (player) distance1 = glm::distance(transform().position(), player->transform().position());

  PatrollingAiC* p = Patrol();
  if (distance1 < FleeAwayDistance) {
    if (p) {
      if (!isPatrolling && !p->enabled()) p->SetEnabled(true);
      p->Run = true;
    }
    ShowHealthCanvas(true);
  } else if (distance1 > FleeAwayDistance + kFleeHysteresis) {
    if (p) {
      if (isPatrolling) {
        p->Run = false;
      } else if (p->enabled()) {
        p->Run = false;
        p->SetEnabled(false);
      }
    }
    ShowHealthCanvas(false);
  }
}

// ---- Attacks -----------------------------------------------------------------

Routine AIsetC::Attack() {
  cancelAttack = false;
  if (flinch || StatusFrozen() || freeze || attacking) co_return;
  attacking = true;
  freeze = true;

  if (attackAnimation.empty()) {
    if (!noClipLogged) Log::Errorf("AIsetC: '{}' has no attack clips; it attacks unanimated", name());
    noClipLogged = true;
  } else {
    // The last clip of a longer list is never drawn.
    const int index = Random::Range(0, static_cast<int>(attackAnimation.size()) - 1);
    PlayNow(std::as_const(attackAnimation)[static_cast<size_t>(index)], /*queuedCopy=*/true);
  }
  AimAttackPoint();

  co_await WaitForSeconds(attackCast);
  if (cancelAttack) {
    freeze = false;
    attacking = false;
    co_return;
  }
  if (attackVoice && !flinch && voiceSource) voiceSource->PlayOneShot(attackVoice);

  Transform& from = AttackFrom();
  if (bulletPrefab) {
    if (GameObject* made = Instantiate(*bulletPrefab, from.position(), from.rotation())) {
      for (BulletStatusC* carrier : made->GetComponentsInChildren<BulletStatusC>())
        carrier->Setting(atk, matk, kEnemyTag, &gameObject());
    }
  } else if (!noBulletLogged) {
    Log::Errorf("AIsetC: '{}' has no bulletPrefab; its attacks make no hit", name());
    noBulletLogged = true;
  }

  if (CastEffect) {
    Ref<GameObject> effect = CastEffect.gameObject();
    effect->SetActive(true);
    co_await WaitForSeconds(kCastEffectSeconds);
    if (effect) effect->SetActive(false);
  }

  co_await WaitForSeconds(attackDelay);
  attacking = false;
  freeze = false;
  CheckDistance();
}

void AIsetC::CheckDistance() {
  if (followTarget && !GlobalConditionC::freezeAll) {
    if (glm::distance(transform().position(), followTarget->position()) <= approachDistance) {
      FaceAtOwnHeight(followTarget->position());
      StartRoutine(Attack());
    } else {
      followState = AIState::Moving;
      PlayMoving();
    }
    return;
  }
  followState = AIState::Idle;
  PlayIdle();
}

void AIsetC::ActivateSkill(const std::shared_ptr<const Template>& skill, float castTime, float delay,
                           const std::string& anim, float MinDist, float MaxDist) {
  StartRoutine(Skill(skill, castTime, delay, anim, MinDist, MaxDist));
}

Routine AIsetC::Skill(std::shared_ptr<const Template> skill, float castTime, float delay, std::string anim,
                      float minDist, float maxDist) {
  cancelAttack = false;
  if (flinch || !followTarget) co_return;
  const float full = glm::distance(transform().position(), followTarget->position());
  if (full > maxDist || full < minDist) co_return;
  if ((stat && stat->silence) || StatusFrozen() || castSkill) co_return;

  castSkill = true;
  freeze = true;
  PlayNow(anim, /*queuedCopy=*/false);
  AimAttackPoint();

  co_await WaitForSeconds(castTime);
  if (cancelAttack) {
    castSkill = false;
    freeze = false;
    co_return;
  }
  Transform& from = AttackFrom();
  if (skill) {
    if (GameObject* made = Instantiate(*skill, from.position(), from.rotation())) {
      if (BulletStatusC* carrier = made->GetComponent<BulletStatusC>())
        carrier->Setting(atk, matk, kEnemyTag, &gameObject());
    }
  } else {
    Log::Errorf("AIsetC: '{}' was given a skill without a template; nothing cast", name());
  }

  co_await WaitForSeconds(delay);
  freeze = false;
  castSkill = false;
}

// ---- Hits --------------------------------------------------------------------

void AIsetC::Flinch(const glm::vec3&) {
  if (stability) return;
  if (hurtVoice && stat && stat->health > 0 && voiceSource) {
    voiceSource->clip = hurtVoice;
    voiceSource->Play();
  }
  cancelAttack = true;
  if (followTarget) FaceAtOwnHeight(followTarget->position());
  StartRoutine(KnockBack());

  if (!useMecanim) {
    if (Animation* a = Clips()) {
      if (!hurtAnimation.empty()) a->PlayQueued(hurtAnimation, QueueMode::PlayNow);
      FadeTo(*a, movingAnimation);
    }
  } else if (animator) {
    if (!hurtAnimation.empty()) animator->Play(hurtAnimation);
    animator->SetBool("run", true);
  }
  followState = AIState::Moving;
}

Routine AIsetC::KnockBack() {
  flinch = true;
  // Each routine keeps the leg it cut short for itself: a later hit (the
  // passive check sets Run again the next frame) finds moveDuration at 0 and
  // must not overwrite what the first hit put aside.
  float cutMoveDuration = 0.0f;
  if (PatrollingAiC* p = Patrol(); p && p->Run) {
    p->Run = false;
    cutMoveDuration = p->moveDuration;
    p->idleDuration = 2.0f;
    p->moveDuration = 0.0f;
  }
  co_await WaitForSeconds(kFlinchSeconds);
  flinch = false;

  co_await WaitForSeconds(kKnockBackRest);
  // Only the first routine to finish finds moveDuration still at 0; the
  // others leave the patrol alone.
  if (PatrollingAiC* p = Patrol(); p && p->moveDuration == 0.0f) {
    p->Run = true;
    p->moveDuration = cutMoveDuration;
    p->idleDuration = 0.0f;
  }
}

// ---- Helpers -----------------------------------------------------------------

void AIsetC::FadeTo(Animation& legacy, std::string_view clip) {
  if (!clip.empty()) legacy.CrossFade(clip, kFadeSeconds);
}

void AIsetC::PlayIdle() {
  if (useMecanim) {
    if (animator) animator->SetBool("run", false);
  } else if (Animation* a = Clips()) {
    FadeTo(*a, idleAnimation);
  }
}

void AIsetC::PlayMoving() {
  if (useMecanim) {
    if (animator) animator->SetBool("run", true);
  } else if (Animation* a = Clips()) {
    FadeTo(*a, movingAnimation);
  }
}

void AIsetC::PlayNow(std::string_view clip, bool queuedCopy) {
  if (clip.empty()) return;
  if (useMecanim) {
    if (animator) animator->Play(clip);
  } else if (Animation* a = Clips()) {
    if (queuedCopy)
      a->PlayQueued(clip, QueueMode::PlayNow);
    else
      a->Play(clip);
  }
}

void AIsetC::FaceAtOwnHeight(const glm::vec3& point) {
  transform().LookAt(AtHeight(point, transform().position().y));
}

void AIsetC::AimAttackPoint() {
  if (!aimAtTarget || !followTarget) return;
  Transform& from = AttackFrom();
  const glm::vec3 target = followTarget->position();
  float height = target.y;
  if (std::abs(from.position().y - target.y) > kAimHeightTolerance) height += aimUpward;
  from.LookAt(AtHeight(target, height));
}

void AIsetC::ShowHealthCanvas(bool on) {
  if (!HealthCanvas) return;
  HealthCanvas->SetEnabled(on);
  if (AudioSource* sound = HealthCanvas->GetComponent<AudioSource>()) sound->SetEnabled(on);
}

bool AIsetC::StatusFrozen() const { return stat && stat->freeze; }

Transform& AIsetC::AttackFrom() const { return attackPoint ? *attackPoint : transform(); }

Animation* AIsetC::Clips() const { return clips.get(); }

PatrollingAiC* AIsetC::Patrol() const { return patrol.get(); }

}  // namespace wildkin
