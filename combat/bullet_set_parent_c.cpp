/*
 * Attaches the hit volume to its shooter at start, takes the hit effect from the damage carrier
 * and schedules its own removal. A wall contact can end it sooner.
 */
#include "combat/bullet_set_parent_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/physics/collider.h"

namespace wildkin {

void BulletSetParentC::Start() {
  auto* carrier = GetComponent<BulletStatusC>();
  if (carrier) hitEffect_ = carrier->hitEffect;
  if (setRotation) transform().SetRotation(glm::quat(glm::radians(rotationSetTo)));
  if (GameObject* shooter = carrier ? carrier->shooter.get() : nullptr) {
    transform().SetParent(&shooter->transform());
    // Read after parenting; x and y are kept while world z snaps to the shooter's.
    const glm::vec3 p = transform().position();
    transform().SetPosition(glm::vec3(p.x, p.y, shooter->transform().position().z));
  } else {
    Log::Warningf("BulletSetParentC: '{}' has no shooter to follow", name());
  }
  // Scheduled with or without a shooter, so a volume that found none still expires.
  Destroy(&gameObject(), duration);
}

void BulletSetParentC::OnTriggerEnter(Collider& other) {
  if (penetrate || !other.CompareTag("Wall")) return;
  if (hitEffect_) Instantiate(*hitEffect_, transform().position(), transform().rotation());
  Destroy(&gameObject());
}

WILDKIN_REGISTER_COMPONENT(BulletSetParentC);

}  // namespace wildkin
