#pragma once
// The player animal's attack controller: turns the attack key, the skill
// button and the two magic attack buttons into attack objects loaded with the
// player's attack values, with their animations, voices, movement rules, aim,
// saved magic attack uses and the player's reaction to being hit.

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/attack_controls.h"
#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform_ref.h"
#include "platform/kit/flinchable.h"
#include "platform/net/texture.h"
#include "player/item_and_skill_records.h"

namespace wildkin {

class CharacterController;
class CharacterMotor;
class GamePlay;
class QuestManager;
class StatusC;
struct AudioClip;
struct AudioSource;
struct Button;
struct FollowCamera;

// The controller's voices.
struct AtkSound {
  std::vector<std::shared_ptr<AudioClip>> attackComboVoice = std::vector<std::shared_ptr<AudioClip>>(3);
  std::shared_ptr<AudioClip> magicCastVoice;
  std::shared_ptr<AudioClip> hurtVoice;

  template <class V>
  void Reflect(V& v) {
    v("attackComboVoice", attackComboVoice);
    v("magicCastVoice", magicCastVoice);
    v("hurtVoice", hurtVoice);
  }
};

class AttackTriggerC : public Component, public Flinchable, public AttackControls {
 public:
  enum class AimType { Normal = 0, Raycast = 1 };
  friend constexpr auto EnumNames(AimType) {
    return std::array{EnumName{0, "Normal"}, EnumName{1, "Raycast"}};
  }

  // Log lines for content that lacks what an attack needs.
  static constexpr const char* kNoAttackPoint = "Please assign Attack Point";
  static constexpr const char* kNoComboClip = "Please assign attack animation in Attack Combo";
  static constexpr const char* kNoSkillAnimation = "Please assign skill animation in Skill Animation";

  // Magic attack ids, and the player levels they open at.
  static constexpr int kFireBall = 0;
  static constexpr int kEnergyBall = 1;
  static constexpr int kFireBallLevel = 5;
  static constexpr int kEnergyBallLevel = 14;
  // Uses a rewarded video adds to the refused magic attack.
  static constexpr int kVideoRewardUses = 3;

  Ref<GameObject> mainModel;  // legacy clips play here; the own object when unset
  TransformRef attackPoint;
  TransformRef cameraZoomPoint;  // the follow camera's target while aiming by ray
  std::shared_ptr<const Template> attackPrefab;
  bool useMecanim = false;
  whileAtk whileAttack = whileAtk::MeleeFwd;
  AimType aimingType = AimType::Normal;
  bool freeze = false;
  int skillIconSize = 80;
  float attackSpeed = 0.15f;
  float nextFire = 0.0f;
  float atkDelay1 = 0.1f;
  // Clip names; an empty name is an empty slot.
  std::vector<std::string> attackCombo = std::vector<std::string>(3);
  float attackAnimationSpeed = 1.0f;
  std::vector<SkillSetting> skill = std::vector<SkillSetting>(3);
  Ref<GameObject> SpecialAttack;
  bool isAttacking = false;
  std::string hurt;
  std::string specialAttackAnimation;
  bool callMade = false;
  bool isCasting = false;
  TransformRef Maincam;
  TransformRef OtherCam;
  std::shared_ptr<const Template> MaincamPrefab;
  std::shared_ptr<const Template> attackPointPrefab;
  std::shared_ptr<Texture> aimIcon;
  int aimIconSize = 40;
  bool flinch = false;
  AtkSound sound;
  Ref<GameObject> pet;  // kept for the pet summoning
  std::shared_ptr<Texture> braveIcon;
  std::shared_ptr<Texture> barrierIcon;
  std::shared_ptr<Texture> faithIcon;
  std::shared_ptr<Texture> magicBarrierIcon;

  static inline SingleInstance<AttackTriggerC> ins;

  void Awake() override;
  void Start() override;
  void Update() override;

  // 2 walks free, 1 stands still, anything else dashes forward.
  void WhileAttackSet(int watk);
  void Flinch(const glm::vec3& dir) override;
  GameObject* IntroCamera() const override { return OtherCam.gameObject(); }
  // Fire ball (0) or energy ball (1), gated by the player level and the saved uses.
  void MagicAttack(int id) override;
  // The rewarded video for the refused magic attack ended with its reward.
  void watchVideoReward() override;

  // Read-only views of the run-time state, for the drivers and tests.
  bool atkDelayActive() const { return atkDelay; }
  bool meleeForward() const { return meleefwd; }
  int comboIndex() const { return c; }
  int equippedSkill() const { return skillEquip; }
  const glm::vec3& lastKnock() const { return knock; }
  int refusedAttackId() const { return currentAttackId; }

  template <class V>
  void Reflect(V& v) {
    v("mainModel", mainModel);
    v("gameplay", gameplay);
    v("attackPoint", attackPoint);
    v("cameraZoomPoint", cameraZoomPoint);
    v("attackPrefab", attackPrefab);
    v("useMecanim", useMecanim);
    v("whileAttack", whileAttack);
    v("aimingType", aimingType);
    v("freeze", freeze);
    v("skillIconSize", skillIconSize);
    v("attackSpeed", attackSpeed);
    v("nextFire", nextFire);
    v("atkDelay1", atkDelay1);
    v("attackCombo", attackCombo);
    v("attackAnimationSpeed", attackAnimationSpeed);
    v("skill", skill);
    v("SpecialAttack", SpecialAttack);
    v("isAttacking", isAttacking);
    v("hurt", hurt);
    v("specialAttackAnimation", specialAttackAnimation);
    v("callMade", callMade);
    v("isCasting", isCasting);
    v("Maincam", Maincam);
    v("OtherCam", OtherCam);
    v("MaincamPrefab", MaincamPrefab);
    v("attackPointPrefab", attackPointPrefab);
    v("aimIcon", aimIcon);
    v("aimIconSize", aimIconSize);
    v("flinch", flinch);
    v("sound", sound);
    v("pet", pet);
    v("braveIcon", braveIcon);
    v("barrierIcon", barrierIcon);
    v("faithIcon", faithIcon);
    v("magicBarrierIcon", magicBarrierIcon);
    // Run-time state, for scenario checks and the inspector.
    v("atkDelay", atkDelay);
    v("meleefwd", meleefwd);
    v("c", c);
    v("conCombo", conCombo);
    v("skillEquip", skillEquip);
    v("currentAttackId", currentAttackId);
  }

  static void Methods(MethodTable& m) {
    m.Add("WhileAttackSet", &AttackTriggerC::WhileAttackSet)
        .Add("Flinch", &AttackTriggerC::FlinchFromMessage)
        .Add("MagicAttack", &AttackTriggerC::MagicAttack)
        .Add("watchVideoReward", &AttackTriggerC::watchVideoReward);
  }

 private:
  void FlinchFromMessage(glm::vec3 dir) { Flinch(dir); }
  void UpdateAttacksLeft();
  void Aiming();
  void CopyAttackValues();
  void GiveMovementBack();
  void TakeMovement();
  // Plays a clip at once: the animator state of that name, or the legacy clip on mainModel.
  void PlayAtOnce(const std::string& clip);
  FollowCamera* followCamera() const;
  Button* RefillButton(int id) const;

  Routine AttackCombo();
  Routine MeleeDash();
  Routine MonsterSkill(int s);
  Routine RefillButtonRoutine(int id);

  Ref<QuestManager> QM;
  Ref<GamePlay> gameplay;
  Ref<StatusC> stat;
  Ref<CharacterMotor> motor;
  Ref<CharacterController> controller;
  Ref<AudioSource> audioSource;
  bool atkDelay = false;
  bool trig = false;
  bool meleefwd = false;
  int c = 0;
  int conCombo = 0;
  int str = 0;
  int matk = 0;
  int skillEquip = 0;
  glm::vec3 knock{0.0f};
  Ref<GameObject> castEff;
  int currentAttackId = 0;
};

}  // namespace wildkin
