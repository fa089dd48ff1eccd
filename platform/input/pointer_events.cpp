#include "platform/input/pointer_events.h"

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"
#include "platform/view/camera.h"

namespace wildkin {

namespace {

constexpr int kPressMask = ~(1 << PointerEvents::kIgnoreRaycastLayer);

void Tell(GameObject& go, void (Component::*hook)()) {
  if (!go.activeInHierarchy()) return;
  // A handler may add, remove or destroy components.
  std::vector<Ref<Component>> targets(go.components().begin(), go.components().end());
  for (auto& ref : targets)
    if (Component* c = ref.get()) (c->*hook)();
}

}  // namespace

// Input state must be current before BeforeUpdate, and a system may not be
// created while the engine walks its systems, so make sure it exists now.
PointerEvents::PointerEvents() { InputSystem::Ensure(); }

GameObject* PointerEvents::ObjectAt(const glm::vec2& screenPoint) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  // Flat scenes lie in the z = 0 plane in front of the camera.
  const glm::vec3 camPos = cam->transform().position();
  const glm::vec3 forward = cam->transform().forward();
  const float depth = forward.z != 0.0f ? -camPos.z / forward.z : cam->nearClipPlane;
  const glm::vec3 world = cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
  if (Collider2D* c = Physics2D::OverlapPoint(glm::vec2(world), kPressMask)) return &c->gameObject();
  Physics::SyncTransforms();
  RaycastHit hit;
  if (Physics::Raycast(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), hit, cam->farClipPlane,
                       kPressMask) &&
      hit.collider)
    return &hit.collider->gameObject();
  return nullptr;
}

void PointerEvents::BeforeUpdate() {
  if (Input::GetMouseButtonDown(0)) {
    GameObject* target = ObjectAt(glm::vec2(Input::mousePosition()));
    pressed_ = target;
    if (target) Tell(*target, &Component::OnMouseDown);
    return;
  }
  if (Input::GetMouseButtonUp(0)) {
    GameObject* target = pressed_.get();
    pressed_.Reset();
    if (target) Tell(*target, &Component::OnMouseUp);
    return;
  }
  if (Input::GetMouseButton(0))
    if (GameObject* target = pressed_.get()) Tell(*target, &Component::OnMouseDrag);
}

}  // namespace wildkin
