#pragma once
// A character's statistics (player animal, companions, enemies) and the kit's
// damage and healing rules. Death, gainEXP and LevelUp are virtual hooks: the
// kit's plain versions here, the game's rules in its subclass.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/shared_list.h"
#include "platform/engine/shared_text.h"
#include "platform/kit/status_records.h"

namespace wildkin {

class StatusC : public Component {
 public:
  int characterId = 0;
  int level = 1;
  int exp = 0;
  int maxExp = 100;
  int maxHealth = 100;
  int health = 100;
  int maxMana = 100;
  float mana = 100.0f;  // also the running stamina

  // Base values.
  int atk = 5;
  int def = 0;
  int matk = 0;
  int mdef = 0;
  // Totals: addAtk and addMatk are recomputed by CalculateStatus; addDef and
  // addMdef are extra defence (equipment) that the damage rule subtracts on
  // top of the base and buff values.
  int addAtk = 0;
  int addDef = 0;
  int addMatk = 0;
  int addMdef = 0;
  int buffAtk = 0;
  int buffDef = 0;
  int buffMatk = 0;
  int buffMdef = 0;
  // What the equipped weapon adds to the attack totals.
  int weaponAtk = 0;
  int weaponMatk = 0;

  bool dead = false;
  bool immortal = false;
  bool dodge = false;
  bool freeze = false;
  bool silence = false;
  bool useMecanim = false;  // next to the other flags: one padded block for all six

  // Indexed by the element number a damage carrier passes; 0 is "Normal".
  // Every character shares the default table until something writes to its
  // own (the non-const accessors copy it first).
  SharedList<ElementEffective> elementEffective = DefaultElements();
  HiddenStat hiddenStatus;
  Resist statusResist;
  Resist eqResist;
  Resist totalResist;  // statusResist + eqResist, by CalculateStatus

  Ref<GameObject> mainModel;
  std::shared_ptr<const Template> deathBody;  // left behind in the character's place
  SharedText sendMsgWhenDead;                 // sent to the own object on death
  SharedText spawnPointName;

  // What a blow did: the health it took (a dead character takes nothing and
  // gives back the amount), or the word shown instead when it was evaded,
  // met invulnerability or was guarded.
  struct DamageResult {
    int dealt = 0;
    const char* word = nullptr;  // "Evaded", "Invulnerable", "Guard"; null when it dealt `dealt`
    bool DealtNothing() const { return word != nullptr; }
    std::string Text() const { return word ? std::string(word) : std::to_string(dealt); }
  };
  DamageResult TakeDamage(int amount, int element);
  DamageResult TakeMagicDamage(int amount, int element);  // against the magic defences
  // The same results as text, as the pop-ups show them.
  std::string OnDamage(int amount, int element);
  std::string OnMagicDamage(int amount, int element);
  // Adds up to the maxima (never past them).
  void Heal(int hp, int mp);
  // Totals from base + buff + weapon, health and mana clamped to their
  // maxima, total resistances. Run at start.
  void CalculateStatus();

  // Kit version: sends sendMsgWhenDead, then replaces the object with deathBody.
  virtual void Death();
  // Kit version: adds, and levels up once when exp reaches maxExp.
  virtual void gainEXP(int amount);
  // Kit version: one level up, exp = leftover, maxExp grows by a quarter,
  // health and mana refilled.
  virtual void LevelUp(int leftover);

  void Start() override;

  // "Normal" 100 and the usual elements at 100: one list all characters share.
  static const SharedList<ElementEffective>& DefaultElements();

  template <class V>
  void Reflect(V& v) {
    v("characterId", characterId);
    v("level", level);
    v("exp", exp);
    v("maxExp", maxExp);
    v("maxHealth", maxHealth);
    v("health", health);
    v("maxMana", maxMana);
    v("mana", mana);
    v("atk", atk);
    v("def", def);
    v("matk", matk);
    v("mdef", mdef);
    v("addAtk", addAtk);
    v("addDef", addDef);
    v("addMatk", addMatk);
    v("addMdef", addMdef);
    v("buffAtk", buffAtk);
    v("buffDef", buffDef);
    v("buffMatk", buffMatk);
    v("buffMdef", buffMdef);
    v("weaponAtk", weaponAtk);
    v("weaponMatk", weaponMatk);
    v("dead", dead);
    v("immortal", immortal);
    v("dodge", dodge);
    v("freeze", freeze);
    v("silence", silence);
    v("elementEffective", elementEffective);
    v("hiddenStatus", hiddenStatus);
    v("statusResist", statusResist);
    v("eqResist", eqResist);
    v("totalResist", totalResist);
    v("mainModel", mainModel);
    v("useMecanim", useMecanim);
    v("deathBody", deathBody);
    v("sendMsgWhenDead", sendMsgWhenDead);
    v("spawnPointName", spawnPointName);
  }

  static void Methods(MethodTable& m) {
    m.Add("Death", &StatusC::Death)
        .Add("gainEXP", &StatusC::gainEXP)
        .Add("CalculateStatus", &StatusC::CalculateStatus);
  }

 protected:
  // The steps of the kit's Death, for a subclass that runs its own rules
  // between them.
  void SendDeathMessage();
  // Creates deathBody at the character's pose and removes the character;
  // false (nothing done) without a deathBody.
  bool ReplaceWithDeathBody();

 private:
  DamageResult ApplyDamage(int amount, int element, int totalDefence);
  int ElementPercent(int element) const;
};

}  // namespace wildkin
