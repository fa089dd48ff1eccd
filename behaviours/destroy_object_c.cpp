#include "behaviours/destroy_object_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace wildkin {

void DestroyObjectC::Start() { StartRoutine(Remove()); }

Routine DestroyObjectC::Remove() {
  if (DestroyEffect) {
    Instantiate(*DestroyEffect, transform().position());
    co_await WaitForSeconds(kEffectColliderDelay);
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    Destroy(&gameObject(), kEffectRemoveDelay);
    co_return;
  }
  if (CompareTag("DeathBody") && GetComponent<Rigidbody>()) {
    co_await WaitForSeconds(duration);
    // The carcass may have been eaten and removed meanwhile, or lost its body.
    Rigidbody* body = GetComponent<Rigidbody>();
    if (gameObject().isDestroyPending() || !body) co_return;
    body->isKinematic = false;
    body->useGravity = true;
    Destroy(&gameObject(), kCarcassFallTime);
    co_return;
  }
  Destroy(&gameObject(), duration);
}

WILDKIN_REGISTER_COMPONENT(DestroyObjectC);

}  // namespace wildkin
