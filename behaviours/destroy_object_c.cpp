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
    co_await CountEnabledTime(duration);
    // The carcass may have been eaten and removed meanwhile, or lost its body.
    Rigidbody* body = GetComponent<Rigidbody>();
    if (gameObject().isDestroyPending() || !body) co_return;
    body->isKinematic = false;
    body->useGravity = true;
    Destroy(&gameObject(), kCarcassFallTime);
    co_return;
  }
  co_await CountEnabledTime(duration);
  Destroy(&gameObject());
}

// Switching a component off does not stop its routines, so the countdown
// itself skips the frames spent switched off.
Routine DestroyObjectC::CountEnabledTime(float seconds) {
  double left = seconds;
  while (left > 0.0) {
    co_await NextFrame{};
    if (enabled()) left -= Time::deltaTime;
  }
}

WILDKIN_REGISTER_COMPONENT(DestroyObjectC);

}  // namespace wildkin
