/*
 * Copies the damage and shooter tag from the master's carrier into this object's own, once at
 * start.
 */
#include "combat/bullet_child_get_damage_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/bullet_status_c.h"

namespace wildkin {

void BulletChildGetDamageC::Start() {
  auto* own = GetComponent<BulletStatusC>();
  BulletStatusC* rolled = master ? master->GetComponent<BulletStatusC>() : nullptr;
  // Without both carriers nothing is copied, so the part keeps its own values.
  if (!own || !rolled) {
    Log::Warningf("BulletChildGetDamageC: '{}' lacks its own or its master's damage carrier", name());
    return;
  }
  own->totalDamage = rolled->totalDamage;
  own->shooterTag = rolled->shooterTag;
}

WILDKIN_REGISTER_COMPONENT(BulletChildGetDamageC);

}  // namespace wildkin
