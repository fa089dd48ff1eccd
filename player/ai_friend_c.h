#pragma once
// The AI of a companion (clan member, mate, pet): follows its master when it
// strays, chases the closest enemy of the scene, hits it in timed bursts
// that carry its own attack values, and is pushed back a little by hits.

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/companion.h"
#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

struct Animation;
struct Animator;
class CharacterController;
class QuestManager;
class StatusC;
struct AudioClip;
struct AudioSource;

class AIfriendC : public Component, public Companion {
 public:
  // Escape is part of the state numbering but nothing enters it.
  enum class AIStatef { Moving = 0, Pausing = 1, Escape = 2, Idle = 3, FollowMaster = 4 };
  friend constexpr auto EnumNames(AIStatef) {
    return std::array{EnumName{0, "Moving"}, EnumName{1, "Pausing"}, EnumName{2, "Escape"}, EnumName{3, "Idle"},
                      EnumName{4, "FollowMaster"}};
  }
  enum class AIatkType { Immobile = 0, MeleeDash = 1 };
  friend constexpr auto EnumNames(AIatkType) {
    return std::array{EnumName{0, "Immobile"}, EnumName{1, "MeleeDash"}};
  }

  static constexpr const char* kNoMaster = "Please Assign It's Master first";

  // Beyond detectRange + this (horizontally) from its master, the companion leaves the fight.
  static constexpr float kLeaveFightMargin = 5.0f;
  // Horizontal distance from the master at which a pausing companion turns back.
  static constexpr float kPausingLeash = 12.0f;
  // Horizontal distance from the master at which an idle companion walks back.
  static constexpr float kIdleLeash = 8.0f;
  // A walk back to the master ends this close (full distance).
  static constexpr float kMasterReached = 5.0f;
  // An idle companion ignores a target more than this above or below it.
  static constexpr float kIdleHeightLimit = 4.0f;
  static constexpr float kDashSpeed = 5.0f;
  static constexpr float kDashSeconds = 0.2f;
  static constexpr float kKnockBackSpeed = 0.5f;
  static constexpr float kFlinchSeconds = 0.2f;
  static constexpr int kHurtLayer = 10;

  TransformRef master;  // required
  bool isPet = false;   // at start its master becomes GamePlay::ins->PetMaster
  Ref<GameObject> mainModel;  // the own object when unset
  bool useMecanim = false;
  Ref<Animator> animator;
  TransformRef followTarget;  // the closest enemy, else the player animal
  TransformRef Mate;          // the object tagged "Player", taken at start
  float approachDistance = 30.0f;
  float detectRange = 100.0f;
  float lostSight = 200.0f;
  float speed = 4.0f;
  // Clip names; an empty name is an empty slot.
  std::string movingAnimation;
  std::string idleAnimation;
  std::string eatAnimation;
  std::vector<std::string> attackAnimation = std::vector<std::string>(1);  // one clip per hit of a burst
  std::string hurtAnimation;
  static inline EngineOwned<bool> mateIsEating = false;
  static inline EngineOwned<bool> mateFound = false;
  static inline EngineOwned<float> distanceFromMate = 0.0f;
  bool stayWithMate = false;
  bool flinch = false;
  bool stability = false;
  bool freeze = false;
  std::shared_ptr<const Template> attackPrefab;
  TransformRef attackPoint;  // the own transform when unset
  float attackCast = 0.5f;
  float attackDelay = 1.0f;
  int continueAttack = 1;  // set at start to the number of attack clips
  float continueAttackDelay = 0.8f;
  AIStatef followState = AIStatef::Moving;
  float distance = 0.0f;        // horizontal, to the target
  float masterDistance = 0.0f;  // horizontal, to the master
  int atk = 0;
  int mag = 0;
  bool cancelAttack = false;
  bool meleefwd = false;
  AIatkType attackType = AIatkType::Immobile;
  std::vector<std::shared_ptr<AudioClip>> attackVoice = std::vector<std::shared_ptr<AudioClip>>(3);
  std::shared_ptr<AudioClip> hurtVoice;
  Ref<GameObject> castEffect;
  Ref<QuestManager> Quest;
  Ref<CharacterController> controller;
  Ref<StatusC> stat;

  void Awake() override;
  void SetFreeze(bool on) override { freeze = on; }
  GameObject* MasterObject() const override { return master.gameObject(); }
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The hit reaction; `dir` is not used. Reached through the "Flinch"
  // message, which enemy attacks send only while this component is on.
  void Flinch(const glm::vec3& dir);

  // Makes followTarget the closest object tagged "Enemy" of the scene; with
  // none it leaves the target as it is.
  void FindClosestEnemy();

  template <class V>
  void Reflect(V& v) {
    v("master", master);
    v("isPet", isPet);
    v("mainModel", mainModel);
    v("useMecanim", useMecanim);
    v("animator", animator);
    v("followTarget", followTarget);
    v("Mate", Mate);
    v("approachDistance", approachDistance);
    v("detectRange", detectRange);
    v("lostSight", lostSight);
    v("speed", speed);
    v("movingAnimation", movingAnimation);
    v("idleAnimation", idleAnimation);
    v("eatAnimation", eatAnimation);
    v("attackAnimation", attackAnimation);
    v("hurtAnimation", hurtAnimation);
    v("stayWithMate", stayWithMate);
    v("flinch", flinch);
    v("stability", stability);
    v("freeze", freeze);
    v("attackPrefab", attackPrefab);
    v("attackPoint", attackPoint);
    v("attackCast", attackCast);
    v("attackDelay", attackDelay);
    v("continueAttack", continueAttack);
    v("continueAttackDelay", continueAttackDelay);
    v("followState", followState);
    v("distance", distance);
    v("masterDistance", masterDistance);
    v("atk", atk);
    v("mag", mag);
    v("cancelAttack", cancelAttack);
    v("meleefwd", meleefwd);
    v("attackType", attackType);
    v("attackVoice", attackVoice);
    v("hurtVoice", hurtVoice);
    v("castEffect", castEffect);
    v("Quest", Quest);
    v("controller", controller);
    v("stat", stat);
  }

  static void Methods(MethodTable& m) { m.Add("Flinch", &AIfriendC::FlinchFromMessage); }

 private:
  void FlinchFromMessage(glm::vec3 dir) { Flinch(dir); }
  bool Frozen() const;
  // Distance to a point taken at the companion's own height.
  float HorizontalDistance(const glm::vec3& point) const;
  void FaceAtOwnHeight(const glm::vec3& point);
  // Through the character collider when there is one.
  void MoveBy(const glm::vec3& motion);
  Animation* Clips() const;
  void PlayIdle();
  void PlayMoving();
  void PlayAttackClip(const std::string& clip);
  bool TargetIsPlayer() const;
  void TakeAttackValues();
  void MakeAttackObject();
  // After a burst: the next burst, the chase, the idle or the walk home.
  void CheckDistance();
  // Starts a burst unless one is under way: a hit lets the frame steps back in
  // while a cut-short burst still rests, and a second burst started then
  // would run beside the first for good, doubling the hits.
  void StartBurst();

  Routine AttackBurst();
  Routine Dash();
  Routine KnockBack();

  Ref<AudioSource> source_;
  bool bursting_ = false;
};

}  // namespace wildkin
