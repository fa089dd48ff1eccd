/*
 * Works out damage, healing, death and level-ups for one character from its plain stat fields.
 * Physical and magic blows differ only in the defence sum they pass to one shared routine, which
 * lets dodge, immortality and guard answer first and then takes health. When health runs out, that
 * routine marks the character dead and calls the virtual Death hook. gainEXP hands over to the
 * virtual LevelUp in the same way.
 */
#include "platform/kit/status_c.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"

namespace wildkin {

const SharedList<ElementEffective>& StatusC::DefaultElements() {
  static const SharedList<ElementEffective> kDefault{
      {"Normal", 100}, {"Fire", 100}, {"Ice", 100}, {"Earth", 100}, {"Lightning", 100}, {"Poison", 100}};
  return kDefault;
}

void StatusC::Start() { CalculateStatus(); }

// Totals are rebuilt from their parts, so a repeated call does not stack bonuses, but they follow
// a changed base, buff or weapon value only after another call.
void StatusC::CalculateStatus() {
  addAtk = atk + buffAtk + weaponAtk;
  addMatk = matk + buffMatk + weaponMatk;
  health = std::min(health, maxHealth);
  mana = std::min(mana, static_cast<float>(maxMana));
  totalResist = statusResist + eqResist;
}

int StatusC::ElementPercent(int element) const {
  if (element >= 0 && element < static_cast<int>(elementEffective.size()))
    return elementEffective[static_cast<size_t>(element)].effective;
  Log::Warningf("kit: status of '{}' has no element {} (table of {}); taken as 100%", name(), element,
                elementEffective.size());
  return 100;
}

StatusC::DamageResult StatusC::ApplyDamage(int amount, int element, int totalDefence) {
  if (dead) return {amount};
  if (dodge) return {0, "Evaded"};
  if (immortal) return {0, "Invulnerable"};
  if (hiddenStatus.autoGuard > 0 && Random::Range(0, 100) <= hiddenStatus.autoGuard) return {0, "Guard"};

  // 64-bit so no content value can overflow; below 100 (a blow the defence
  // or the element swallows) it still costs 1.
  const long long product =
      static_cast<long long>(ElementPercent(element)) * (static_cast<long long>(amount) - totalDefence);
  // Amount 50, defence 20 and an element at 150% give a product of 4500 and 45 damage; amount 10
  // against defence 10 gives 0 and costs 1.
  const int damage = product < 100 ? 1 : static_cast<int>(std::min<long long>(product / 100, INT_MAX));

  health -= damage;
  if (health < 1) {
    // Both fields are set before the hook runs, so a further blow struck from inside Death returns
    // at the first check.
    health = 0;
    dead = true;
    Death();
  }
  return {damage};
}

StatusC::DamageResult StatusC::TakeDamage(int amount, int element) {
  return ApplyDamage(amount, element, def + addDef + buffDef);
}

StatusC::DamageResult StatusC::TakeMagicDamage(int amount, int element) {
  return ApplyDamage(amount, element, mdef + addMdef + buffMdef);
}

std::string StatusC::OnDamage(int amount, int element) { return TakeDamage(amount, element).Text(); }

std::string StatusC::OnMagicDamage(int amount, int element) {
  return TakeMagicDamage(amount, element).Text();
}

void StatusC::Heal(int hp, int mp) {
  health = std::min(health + hp, maxHealth);
  mana = std::min(mana + static_cast<float>(mp), static_cast<float>(maxMana));
}

void StatusC::SendDeathMessage() {
  if (!sendMsgWhenDead.empty()) gameObject().SendMessage(sendMsgWhenDead);
}

bool StatusC::ReplaceWithDeathBody() {
  if (!deathBody) return false;
  const Transform& t = transform();
  Instantiate(*deathBody, t.position(), t.rotation());
  wildkin::Destroy(&gameObject());
  return true;
}

void StatusC::Death() {
  SendDeathMessage();
  ReplaceWithDeathBody();
}

void StatusC::gainEXP(int amount) {
  exp += amount;
  // With exp 90 of 100, a gain of 30 calls LevelUp(20), which raises maxExp to 125.
  if (exp >= maxExp) LevelUp(exp - maxExp);
}

void StatusC::LevelUp(int leftover) {
  ++level;
  exp = leftover;
  maxExp += std::max(maxExp / 4, 1);
  health = maxHealth;
  mana = static_cast<float>(maxMana);
}

WILDKIN_REGISTER_COMPONENT(StatusC);

}  // namespace wildkin
