#pragma once
// The AI of every enemy and wild creature: an aggressive one hunts the nearest
// player or ally in range and attacks it in timed attacks; a passive one never
// takes a target and flees from the player through its patrol component.

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "enemies/ai_state.h"
#include "game/chaser.h"
#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/shared_list.h"
#include "platform/engine/shared_text.h"
#include "platform/engine/transform_ref.h"
#include "platform/kit/flinchable.h"
#include "platform/kit/skill_user.h"

namespace wildkin {

class CharacterController;
class Collider;
class PatrollingAiC;
class StatusC;
struct Animation;
struct Animator;
struct AudioClip;
struct AudioSource;
struct Canvas;

class AIsetC : public Component, public Flinchable, public SkillUser, public Chaser {
 public:
  // Tags a target may carry, and the tag its own object and attacks carry.
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kAllyTag = "Ally";
  static constexpr const char* kEnemyTag = "Enemy";

  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kFlinchSeconds = 0.2f;
  static constexpr float kKnockBackRest = 1.5f;  // after the flinch, before a fleeing creature runs on
  static constexpr float kKnockSpeed = 6.0f;
  static constexpr float kCastEffectSeconds = 0.5f;
  static constexpr float kAimHeightTolerance = 0.3f;
  static constexpr float kWoundedSearchExtra = 3.0f;  // added with lostSight to a wounded enemy's search
  static constexpr float kFleeHysteresis = 5.0f;      // a creature flees until the player is this much farther
  static constexpr int kHurtLayer = 10;

  // Declared in a different order from Reflect's (which is the editor's
  // and the content's): the flags together at the end, so each does not pad
  // out to the 4- or 8-byte field after it.
  Ref<GameObject> mainModel;  // the own object when unset
  TransformRef followTarget;
  float approachDistance = 2.0f;
  float detectRange = 15.0f;
  float lostSight = 100.0f;
  float speed = 4.0f;
  float FleeAwayDistance = 20.0f;
  Ref<Animator> animator;  // found on mainModel when unset
  SharedText movingAnimation;
  SharedText walkAnimation;
  SharedText idleAnimation;
  SharedList<SharedText> attackAnimation;  // read it through a const view: writing copies it
  SharedText hurtAnimation;
  std::shared_ptr<const Template> bulletPrefab;
  TransformRef attackPoint;  // the own transform when unset
  TransformRef CastEffect;
  float attackCast = 0.3f;
  float attackDelay = 0.5f;
  AIState followState = AIState::Moving;
  float distance = 0.0f;
  int atk = 0;
  int matk = 0;
  // Never changed by any operation, so a flinching enemy stands still.
  glm::vec3 knock{0.0f};
  Ref<GameObject> gos;
  std::shared_ptr<AudioClip> attackVoice;
  std::shared_ptr<AudioClip> hurtVoice;
  float aimUpward = 0.8f;
  Ref<Canvas> HealthCanvas;
  float distance1 = 0.0f;
  bool Agressive = false;
  bool useMecanim = false;
  bool flinch = false;
  bool stability = false;
  bool freeze = false;
  bool cancelAttack = false;
  bool attacking = false;
  bool castSkill = false;
  bool aimAtTarget = true;
  bool isPatrolling = false;

  void Start() override;
  void Update() override;

  // The hit reaction; `dir` is not used.
  void Flinch(const glm::vec3& dir) override;
  void DropTarget() override { followTarget = nullptr; }
  void ActivateSkill(const std::shared_ptr<const Template>& skill, float castTime, float delay,
                     const std::string& anim, float MinDist, float MaxDist) override;

  // Cross-fades `clip` in over kFadeSeconds; an unset clip plays nothing.
  // Shared with the patrol component, which poses the same model.
  static void FadeTo(Animation& legacy, std::string_view clip);

  template <class V>
  void Reflect(V& v) {
    v("Agressive", Agressive);
    v("mainModel", mainModel);
    v("followTarget", followTarget);
    v("approachDistance", approachDistance);
    v("detectRange", detectRange);
    v("lostSight", lostSight);
    v("speed", speed);
    v("FleeAwayDistance", FleeAwayDistance);
    v("useMecanim", useMecanim);
    v("animator", animator);
    v("movingAnimation", movingAnimation);
    v("walkAnimation", walkAnimation);
    v("idleAnimation", idleAnimation);
    v("attackAnimation", attackAnimation);
    v("hurtAnimation", hurtAnimation);
    v("flinch", flinch);
    v("stability", stability);
    v("freeze", freeze);
    v("bulletPrefab", bulletPrefab);
    v("attackPoint", attackPoint);
    v("CastEffect", CastEffect);
    v("attackCast", attackCast);
    v("attackDelay", attackDelay);
    v("followState", followState);
    v("distance", distance);
    v("atk", atk);
    v("matk", matk);
    v("knock", knock);
    v("cancelAttack", cancelAttack);
    v("attacking", attacking);
    v("castSkill", castSkill);
    v("gos", gos);
    v("attackVoice", attackVoice);
    v("hurtVoice", hurtVoice);
    v("aimAtTarget", aimAtTarget);
    v("aimUpward", aimUpward);
    v("HealthCanvas", HealthCanvas);
    v("isPatrolling", isPatrolling);
    v("distance1", distance1);
  }

  static void Methods(MethodTable& m) { m.Add("Flinch", &AIsetC::FlinchFromMessage); }

 private:
  void FlinchFromMessage(glm::vec3 dir) { Flinch(dir); }

  void TargetSearch(const StatusC& status);
  void PassiveCheck();
  void CheckDistance();
  void PlayIdle();
  void PlayMoving();
  // Plays the animator state of that name, or the legacy clip at once: as a
  // queued copy (attacks) or the clip itself (skills).
  void PlayNow(std::string_view clip, bool queuedCopy);
  void FaceAtOwnHeight(const glm::vec3& point);
  void AimAttackPoint();
  void ShowHealthCanvas(bool on);
  void SetUpCarriers(GameObject& made);
  bool StatusFrozen() const;
  // Where attack objects appear: attackPoint, or the own transform once that is gone.
  Transform& AttackFrom() const;
  Animation* Clips() const;
  PatrollingAiC* Patrol() const;

  Routine Attack();
  Routine KnockBack();
  Routine Skill(std::shared_ptr<const Template> skill, float castTime, float delay, std::string anim,
                float minDist, float maxDist);

  Ref<StatusC> stat;
  Ref<PatrollingAiC> patrol;
  Ref<CharacterController> controller;
  Ref<AudioSource> voiceSource;
  Ref<Animation> clips;
  bool noClipLogged = false;
  bool noBulletLogged = false;
};

}  // namespace wildkin
