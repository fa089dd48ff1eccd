/*
 * Creeps along its facing every frame until its timed removal, or until it touches an object with
 * the target name, which removes both.
 */
#include "combat/bullet.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/collider.h"

namespace wildkin {

void Bullet::Start() { Destroy(&gameObject(), kLifetime); }

void Bullet::Update() { transform().SetPosition(transform().position() + transform().forward() * kStepPerFrame); }

void Bullet::OnTriggerEnter(Collider& other) {
  if (other.gameObject().name() != kTargetName) return;
  Destroy(&other.gameObject());
  Destroy(&gameObject());
}

WILDKIN_REGISTER_COMPONENT(Bullet);

}  // namespace wildkin
