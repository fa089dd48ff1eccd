/*
 * Reacts to a tagged collider entering by placing a fire at its position, then making that
 * collider solid.
 */
#include "behaviours/burn_objects.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/collider.h"

namespace wildkin {

void burnObjects::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(kBurnableTag)) return;
  if (!firePrefab) {
    Log::Warningf("burnObjects: '{}' has no firePrefab to set '{}' alight", gameObject().name(), other.name());
    return;
  }
  Instantiate(*firePrefab, other.transform().position());
  // Done last, so a missing prefab leaves the collider a trigger.
  other.isTrigger = false;
}

WILDKIN_REGISTER_COMPONENT(burnObjects);

}  // namespace wildkin
