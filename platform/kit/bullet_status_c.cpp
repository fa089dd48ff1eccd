/*
 * Carries one attack from its roll to its effects on the target. Setting fixes the side and the
 * damage beforehand, and each contact reuses them, so a penetrating carrier applies the same
 * totalDamage again without a new roll. A contact is filtered by tag and by the presence of a
 * StatusC. The DamageResult that comes back supplies the pop-up text and the base for the drain.
 */
#include "platform/kit/bullet_status_c.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/kit/damage_popup.h"
#include "platform/kit/flinchable.h"
#include "platform/kit/status_c.h"
#include "platform/physics/collider.h"

namespace wildkin {
namespace {

constexpr float kDrainPopupHeight = 0.75f;

}  // namespace

void BulletStatusC::Setting(int str, int mag, std::string tag, GameObject* shooterObject) {
  shooterTag = std::move(tag);
  shooter = shooterObject;
  const int attack = AttackType == AtkType::Physical ? str : mag;
  // A negative variance would turn the percentage range inside out.
  const int spread = std::max(variance, 0);
  // Two statements so the draws come in a fixed order (a seeded run replays).
  const int percent = Random::Range(100 - spread, 100 + spread);
  const int added = Random::Range(damage, damageMax);
  // Dividing last keeps the rounding to a single cut: with str 20, added 15 and percent 110 this
  // is 110 * 35 / 100 = 38.
  totalDamage = percent * (attack + added) / 100;
}

bool BulletStatusC::Targets(const GameObject& other) const {
  if (shooterTag == "Player") return other.CompareTag("Enemy");
  if (shooterTag == "Enemy") return other.CompareTag("Player") || other.CompareTag("Ally");
  return false;
}

void BulletStatusC::OnTriggerEnter(Collider& other) {
  // A carrier already spent in this step (two targets touched at once) hits
  // only the first.
  if (gameObject().isDestroyPending()) return;
  GameObject& target = other.gameObject();
  if (!Targets(target)) return;
  StatusC* status = target.GetComponent<StatusC>();
  if (!status) {
    Log::Warningf("kit: damage carrier '{}' hit '{}' (tagged {}), which has no status component", name(),
                  target.name(), target.tag());
    return;
  }
  const bool onEnemy = target.CompareTag("Enemy");
  const bool isAlly = target.CompareTag("Ally");

  const StatusC::DamageResult result = AttackType == AtkType::Physical
                                          ? status->TakeDamage(totalDamage, element)
                                          : status->TakeMagicDamage(totalDamage, element);

  const glm::vec3 position = transform().position();
  const glm::quat rotation = transform().rotation();
  ShowPopup(position, rotation, result.Text(), onEnemy ? kEnemyHitColor : kPlayerHitColor);
  if (hitEffect) Instantiate(*hitEffect, position, rotation);
  if (flinch) Flinch(target, isAlly);
  Drain(result);
  // Last, since the steps above still read this object's position and fields.
  if (!penetrate) wildkin::Destroy(&gameObject());
}

void BulletStatusC::ShowPopup(const glm::vec3& position, const glm::quat& rotation, const std::string& text,
                              const Color& color) const {
  if (popup) DamagePopup::Show(popup.get(), position, rotation, text, color);
}

void BulletStatusC::Flinch(GameObject& target, bool isAlly) const {
  const glm::vec3 away = target.transform().position() - transform().position();
  const float length = glm::length(away);
  // A target at the very same position gives no direction, and dividing by its zero length would
  // yield NaN; it gets a zero vector instead.
  const glm::vec3 dir = length > 1e-6f ? away / length : glm::vec3(0.0f);
  for (Flinchable* f : target.GetComponents<Flinchable>()) f->Flinch(dir);
  const auto& gate = allyFlinchGate.value();
  // Only an ally can be held back by the gate; an enemy or the player gets the message whatever it
  // holds.
  if (!isAlly || !gate || gate(target)) target.SendMessage("Flinch", dir);
}

void BulletStatusC::Drain(const StatusC::DamageResult& result) const {
  // A blow that dealt nothing drains nothing back.
  if (drainHp <= 0 || result.DealtNothing()) return;
  GameObject* source = shooter.get();
  if (!source) return;
  StatusC* status = source->GetComponent<StatusC>();
  if (!status) return;
  // With drainHp 10, a hit of 57 heals 5; a hit of 4 works out as 0 and is raised to 1, so a small
  // blow still heals.
  const int healed = std::max(1, drainHp * result.dealt / 100);
  status->Heal(healed, 0);
  const Transform& t = source->transform();
  ShowPopup(t.position() + glm::vec3(0.0f, kDrainPopupHeight, 0.0f), t.rotation(), std::to_string(healed),
            kHealColor);
}

WILDKIN_REGISTER_COMPONENT(BulletStatusC);

}  // namespace wildkin
