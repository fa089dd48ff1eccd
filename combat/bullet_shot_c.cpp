/*
 * Moves the projectile through its transform each frame. Start takes the hit effect from the
 * damage carrier and schedules removal; touching an enemy spawns that effect at the enemy's
 * position and removes the projectile early.
 */
#include "combat/bullet_shot_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace wildkin {

void BulletShotC::Start() {
  if (auto* carrier = GetComponent<BulletStatusC>()) hitEffect_ = carrier->hitEffect;
  // The projectile moves itself; gravity must not pull it off its line.
  if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
  Destroy(&gameObject(), duration);
}

void BulletShotC::Update() {
  // The rotation turns the direction into world space; at Speed 20 and a 0.02 s frame, a unit
  // direction moves 0.4 units.
  const glm::vec3 step = transform().rotation() * relativeDirection * Speed * Time::deltaTime;
  transform().SetPosition(transform().position() + step);
}

void BulletShotC::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Enemy")) return;
  if (hitEffect_) {
    const Transform& enemy = other.gameObject().transform();
    Instantiate(*hitEffect_, enemy.position(), enemy.rotation());
  }
  Destroy(&gameObject());
}

WILDKIN_REGISTER_COMPONENT(BulletShotC);

}  // namespace wildkin
