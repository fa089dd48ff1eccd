#pragma once
// Editor records for skills, items and selectable characters, as scenes carry
// them. The attack controller reads SkillSetting; the item, skill-slot and
// character records are data for the inventory, skill window and character
// selection and have no rules of their own.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/transform_ref.h"
#include "platform/kit/status_records.h"
#include "platform/net/texture.h"
#include "platform/ui/sprite.h"
#include "platform/view/color.h"

namespace wildkin {

// How the attacker moves while an attack or a cast runs.
enum class whileAtk { MeleeFwd = 0, Immobile = 1, WalkFree = 2 };
constexpr auto EnumNames(whileAtk) {
  return std::array{EnumName{0, "MeleeFwd"}, EnumName{1, "Immobile"}, EnumName{2, "WalkFree"}};
}

enum class EqType { Weapon = 0, Armor = 1, Accessory = 2 };
constexpr auto EnumNames(EqType) {
  return std::array{EnumName{0, "Weapon"}, EnumName{1, "Armor"}, EnumName{2, "Accessory"}};
}

// One skill of the attack controller.
struct SkillSetting {
  std::string skillName;
  std::shared_ptr<Texture> icon;
  // Created when the cast ends and carries the damage; a skill without it
  // cannot be started.
  std::shared_ptr<const Template> skillPrefab;
  TransformRef AttackPoint;     // where skillPrefab appears; the caster when unset
  std::string skillAnimation;   // clip name, also the state the state-machine driver plays
  int manaCost = 10;            // before HiddenStat::mpReduce
  float castTime = 0.5f;        // seconds from the cast's start to skillPrefab
  float skillDelay = 0.3f;      // seconds after skillPrefab until the cast ends
  std::string description;
  std::shared_ptr<const Template> castEffect;  // shown on the caster during castTime
  std::string sendMsg;                         // sent to the caster when the cast starts
  whileAtk whileAttack = whileAtk::Immobile;

  template <class V>
  void Reflect(V& v) {
    v("skillName", skillName);
    v("icon", icon);
    v("skillPrefab", skillPrefab);
    v("AttackPoint", AttackPoint);
    v("skillAnimation", skillAnimation);
    v("manaCost", manaCost);
    v("castTime", castTime);
    v("skillDelay", skillDelay);
    v("description", description);
    v("castEffect", castEffect);
    v("sendMsg", sendMsg);
    v("whileAttack", whileAttack);
  }
};

// A consumable item.
struct Usable {
  std::string itemName;
  std::shared_ptr<Texture> icon;
  std::shared_ptr<Sprite> iconSprite;
  Color spriteColor = Color::white;
  std::shared_ptr<const Template> model;
  std::string description;
  std::string description2;
  std::string description3;
  int price = 10;
  int hpRecover = 0;
  int mpRecover = 0;
  int atkPlus = 0;
  int defPlus = 0;
  int matkPlus = 0;
  int mdefPlus = 0;
  bool unusable = false;
  std::string sendMsg;

  template <class V>
  void Reflect(V& v) {
    v("itemName", itemName);
    v("icon", icon);
    v("iconSprite", iconSprite);
    v("spriteColor", spriteColor);
    v("model", model);
    v("description", description);
    v("description2", description2);
    v("description3", description3);
    v("price", price);
    v("hpRecover", hpRecover);
    v("mpRecover", mpRecover);
    v("atkPlus", atkPlus);
    v("defPlus", defPlus);
    v("matkPlus", matkPlus);
    v("mdefPlus", mdefPlus);
    v("unusable", unusable);
    v("sendMsg", sendMsg);
  }
};

// An equipment item (weapon, armour or accessory) with its attack set.
struct Equip {
  std::string itemName;
  std::shared_ptr<Texture> icon;
  std::shared_ptr<Sprite> iconSprite;
  Color spriteColor = Color::white;
  std::shared_ptr<const Template> model;
  bool assignAllWeapon = true;
  std::string description;
  std::string description2;
  std::string description3;
  int price = 10;
  int weaponType = 0;
  int attack = 5;
  int defense = 0;
  int magicAttack = 0;
  int magicDefense = 0;
  EqType EquipmentType = EqType::Weapon;
  std::shared_ptr<const Template> attackPrefab;
  // Clip names; an empty name is an empty slot.
  std::vector<std::string> attackCombo = std::vector<std::string>(3);
  std::string idleAnimation;
  std::string runAnimation;
  std::string rightAnimation;
  std::string leftAnimation;
  std::string backAnimation;
  std::string jumpAnimation;
  std::string jumpUpAnimation;
  whileAtk whileAttack = whileAtk::MeleeFwd;
  float attackSpeed = 0.18f;  // seconds
  float attackDelay = 0.12f;  // seconds
  Resist statusResist;
  bool canDoubleJump = false;
  int autoGuard = 0;
  int drainTouch = 0;
  int mpReduce = 0;

  template <class V>
  void Reflect(V& v) {
    v("itemName", itemName);
    v("icon", icon);
    v("iconSprite", iconSprite);
    v("spriteColor", spriteColor);
    v("model", model);
    v("assignAllWeapon", assignAllWeapon);
    v("description", description);
    v("description2", description2);
    v("description3", description3);
    v("price", price);
    v("weaponType", weaponType);
    v("attack", attack);
    v("defense", defense);
    v("magicAttack", magicAttack);
    v("magicDefense", magicDefense);
    v("EquipmentType", EquipmentType);
    v("attackPrefab", attackPrefab);
    v("attackCombo", attackCombo);
    v("idleAnimation", idleAnimation);
    v("runAnimation", runAnimation);
    v("rightAnimation", rightAnimation);
    v("leftAnimation", leftAnimation);
    v("backAnimation", backAnimation);
    v("jumpAnimation", jumpAnimation);
    v("jumpUpAnimation", jumpUpAnimation);
    v("whileAttack", whileAttack);
    v("attackSpeed", attackSpeed);
    v("attackDelay", attackDelay);
    v("statusResist", statusResist);
    v("canDoubleJump", canDoubleJump);
    v("autoGuard", autoGuard);
    v("drainTouch", drainTouch);
    v("mpReduce", mpReduce);
  }
};

// A skill the skill window can teach.
struct SkillSlot {
  std::string skillName;
  int skillId = 0;
  std::vector<int> unlockConditionId;
  int unlockLevel = 1;
  int skPointUse = 1;
  bool learned = false;
  bool locked = false;

  template <class V>
  void Reflect(V& v) {
    v("skillName", skillName);
    v("skillId", skillId);
    v("unlockConditionId", unlockConditionId);
    v("unlockLevel", unlockLevel);
    v("skPointUse", skPointUse);
    v("learned", learned);
    v("locked", locked);
  }
};

struct TextDialogue {
  std::string textLine1;
  std::string textLine2;
  std::string textLine3;
  std::string textLine4;

  template <class V>
  void Reflect(V& v) {
    v("textLine1", textLine1);
    v("textLine2", textLine2);
    v("textLine3", textLine3);
    v("textLine4", textLine4);
  }
};

// A character the character selection offers.
struct PlayerData {
  std::string playerName;
  std::shared_ptr<const Template> playerPrefab;
  std::shared_ptr<const Template> characterSelectModel;
  TextDialogue description;
  std::shared_ptr<Texture> guiDescription;

  template <class V>
  void Reflect(V& v) {
    v("playerName", playerName);
    v("playerPrefab", playerPrefab);
    v("characterSelectModel", characterSelectModel);
    v("description", description);
    v("guiDescription", guiDescription);
  }
};

}  // namespace wildkin
