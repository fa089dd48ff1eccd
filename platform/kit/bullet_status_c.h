#pragma once
// The damage carrier on every attack, projectile and skill object: Setting
// rolls its damage once from the attacker's values; on touching a target of
// the other side it applies that damage to the target's StatusC, shows the
// result, makes the hit effect, flinches the target, drains health back to the
// shooter, and removes itself unless it penetrates.
//
// Sides, by shooterTag: "Player" hits objects tagged "Enemy"; "Enemy" hits
// "Player" and "Ally"; anything else it touches is left alone. The target's
// statistics are the StatusC (or a subclass) on the very object whose collider
// it touched; a tagged object without one is logged and left alone.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/kit/status_c.h"

namespace wildkin {

class BulletStatusC : public Component {
 public:
  enum class AtkType { Physical = 0, Magic = 1 };
  friend constexpr auto EnumNames(AtkType) {
    return std::array{EnumName{0, "Physical"}, EnumName{1, "Magic"}};
  }

  int damage = 10;     // lowest added damage
  int damageMax = 20;  // added damage is damage .. damageMax - 1
  int variance = 15;   // percent either way
  AtkType AttackType = AtkType::Physical;
  int element = 0;
  bool flinch = false;
  int drainHp = 0;  // percent of the damage dealt healed back to the shooter
  bool penetrate = false;
  std::shared_ptr<const Template> hitEffect;
  std::shared_ptr<const Template> popup;  // damage pop-up; none shown without it
  Ref<GameObject> shooter;
  std::string shooterTag = "Player";
  int totalDamage = 0;

  // Decides whether an "Ally" hit also gets the "Flinch" message (the direct
  // Flinchable calls happen regardless). Null lets it through; the game sets
  // it to "its companion AI is switched on" when a companion wakes; each new
  // engine starts without it.
  static inline EngineOwned<std::function<bool(GameObject&)>> allyFlinchGate;

  // Stores the shooter and rolls totalDamage:
  //   Random::Range(100 - variance, 100 + variance)            (upper end left out)
  //   x (str or mag by AttackType + Random::Range(damage, damageMax)) / 100
  void Setting(int str, int mag, std::string tag, GameObject* shooterObject);

  void OnTriggerEnter(Collider& other) override;

  // Pop-up colours: a hit on an enemy, a hit on the player's side, drain healing.
  static constexpr Color kEnemyHitColor = Color::white;
  static constexpr Color kPlayerHitColor = Color::red;
  static constexpr Color kHealColor = Color::green;

  template <class V>
  void Reflect(V& v) {
    v("damage", damage);
    v("damageMax", damageMax);
    v("variance", variance);
    v("AttackType", AttackType);
    v("element", element);
    v("flinch", flinch);
    v("drainHp", drainHp);
    v("penetrate", penetrate);
    v("hitEffect", hitEffect);
    v("popup", popup);
    v("shooter", shooter);
    v("shooterTag", shooterTag);
    v("totalDamage", totalDamage);
  }

 private:
  bool Targets(const GameObject& other) const;
  void ShowPopup(const glm::vec3& position, const glm::quat& rotation, const std::string& text,
                 const Color& color) const;
  void Flinch(GameObject& target, bool isAlly) const;
  void Drain(const StatusC::DamageResult& result) const;
};

}  // namespace wildkin
