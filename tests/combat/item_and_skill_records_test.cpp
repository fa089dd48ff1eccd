// New records carry the defaults scenes rely on when a field is left unset.

#include <gtest/gtest.h>

#include "combat/character_data_c.h"
#include "combat/item_data_c.h"
#include "combat/skill_data_c.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "player/item_and_skill_records.h"

namespace wildkin::test {
namespace {

TEST(ItemAndSkillRecords, NewSkillCostsTenManaAndKeepsTheCasterInPlace) {
  const SkillSetting skill;
  EXPECT_EQ(skill.manaCost, 10);
  EXPECT_FLOAT_EQ(skill.castTime, 0.5f);
  EXPECT_FLOAT_EQ(skill.skillDelay, 0.3f);
  EXPECT_EQ(skill.whileAttack, whileAtk::Immobile);
  EXPECT_FALSE(skill.skillPrefab);
}

TEST(ItemAndSkillRecords, NewEquipIsAWeaponForEveryWeaponType) {
  const Equip equip;
  EXPECT_EQ(equip.EquipmentType, EqType::Weapon);
  // Weapon has to stay the zero value of the enum, so an item whose type is merely zeroed is still
  // a weapon.
  EXPECT_EQ(static_cast<int>(equip.EquipmentType), 0);
  EXPECT_EQ(equip.attack, 5);
  EXPECT_EQ(equip.price, 10);
  EXPECT_FLOAT_EQ(equip.attackSpeed, 0.18f);
  EXPECT_FLOAT_EQ(equip.attackDelay, 0.12f);
  EXPECT_TRUE(equip.assignAllWeapon);
  EXPECT_EQ(equip.attackCombo.size(), 3u);
  EXPECT_EQ(equip.spriteColor, Color::white);
}

TEST(ItemAndSkillRecords, SmallRecordsDefaults) {
  const Usable usable;
  EXPECT_EQ(usable.price, 10);
  EXPECT_EQ(usable.spriteColor, Color::white);
  const SkillSlot slot;
  EXPECT_EQ(slot.unlockLevel, 1);
  EXPECT_EQ(slot.skPointUse, 1);
  EXPECT_FALSE(slot.learned);
}

TEST(ItemAndSkillRecords, DatabasesStartWithThreeEntriesAndReflectByName) {
  // The databases are components, so this test needs a live engine before the first object is
  // made; the record tests above use plain values.
  Engine engine;
  auto* go = GameObject::Create("Databases");
  auto* items = go->AddComponent<ItemDataC>();
  auto* skills = go->AddComponent<SkillDataC>();
  auto* characters = go->AddComponent<CharacterDataC>();
  EXPECT_EQ(items->usableItem.size(), 3u);
  EXPECT_EQ(items->equipment.size(), 3u);
  EXPECT_EQ(skills->skill.size(), 3u);
  EXPECT_EQ(characters->player.size(), 3u);

  // Enums travel by name, and nested records by path.
  EXPECT_EQ(FieldAccess::Get(*skills, "skill[1].whileAttack"), nlohmann::json("Immobile"));
  // The path picks an element by index and then a field in it, and the enum comes back as its
  // name, not as the 0 checked above.
  EXPECT_EQ(FieldAccess::Get(*items, "equipment[0].EquipmentType"), nlohmann::json("Weapon"));
  std::string error;
  // Setting a list replaces it: the three starting entries become the single one given. On refusal
  // the error text goes into the failure message.
  ASSERT_TRUE(FieldAccess::Set(*skills, "skill",
                               nlohmann::json::array({{{"manaCost", 25}, {"whileAttack", "WalkFree"}}}), error))
      << error;
  ASSERT_EQ(skills->skill.size(), 1u);
  EXPECT_EQ(skills->skill[0].manaCost, 25);
  // The name was turned back into the enum value, so writing takes the same form that reading
  // gives.
  EXPECT_EQ(skills->skill[0].whileAttack, whileAtk::WalkFree);
}

}  // namespace
}  // namespace wildkin::test
