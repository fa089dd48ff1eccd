/*
 * Passes a fixed damage to the StatusC of a player-tagged object on trigger entry; other tags are
 * ignored, and a player without StatusC is only logged.
 */
#include "combat/damage_area_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/physics/collider.h"

namespace wildkin {

void DamageAreaC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  auto* stat = other.gameObject().GetComponent<StatusC>();
  if (!stat) {
    Log::Warningf("DamageAreaC: '{}' touched '{}', which has no StatusC", name(), other.gameObject().name());
    return;
  }
  stat->OnDamage(damage, 0);
}

WILDKIN_REGISTER_COMPONENT(DamageAreaC);

}  // namespace wildkin
