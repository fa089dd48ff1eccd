#include "kidcare/drag_drop_script.h"

#include <algorithm>

#include "kidcare/kid_care_system.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/view/camera.h"

namespace wildkin {

void DragDropScript::Start() {
  Input::simulateMouseWithTouches = true;
  KidCare = KidCareSystem::ins;
  // Every item notes its order: a fixed one is raised while pressed too, and
  // its release puts this back.
  if (auto* sprite = GetComponent<SpriteRenderer>()) OwnLayerOrder = sprite->sortingOrder;
  if (Draggable) {
    if (!GetComponent<Rigidbody2D>()) {
      auto* body = gameObject().AddComponent<Rigidbody2D>();
      body->gravityScale = 0.0f;
      body->SetIsKinematic(true);
      body->freezeRotation = true;
    }
    if (!GetComponent<BoxCollider2D>() && !GetComponent<PolygonCollider2D>() && !GetComponent<CircleCollider2D>())
      gameObject().AddComponent<BoxCollider2D>();
  }
  InitialPos = transform().localPosition();
  if (Camera* cam = Camera::main()) MousePositionOffsetZ = transform().position().z - cam->transform().position().z;
  started_ = true;
}

void DragDropScript::OnEnable() {
  // The screen may have been hidden while the item was held or gliding, which
  // ends the glide; it comes back at home, not where it was left. An item the
  // care controller hid itself (an accepted drop) is already home and keeps
  // its held drawing order until its next release.
  if (!started_ || !hiddenWithScreen_) return;
  hiddenWithScreen_ = false;
  transform().SetLocalPosition(InitialPos);
  RestoreLayerOrder();
}

void DragDropScript::OnDisable() { hiddenWithScreen_ = gameObject().activeSelf(); }

KidCareSystem* DragDropScript::Care() {
  if (!KidCare) KidCare = KidCareSystem::ins;
  if (!KidCare && !careMissingLogged_) {
    careMissingLogged_ = true;
    Log::Warningf("DragDropScript: '{}' found no care controller", name());
  }
  return KidCare.get();
}

void DragDropScript::OnMouseDown() {
  if (KidCareSystem* care = Care()) care->CheckWhatIsPickedOrDropped(item, false);
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = kHeldLayerOrder;
}

void DragDropScript::OnMouseDrag() {
  if (!Draggable) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  const glm::vec3 pointer = Input::mousePosition();
  const glm::vec3 target = cam->ScreenToWorldPoint(glm::vec3(pointer.x, pointer.y, MousePositionOffsetZ));
  // The world point is taken as a local position: the items sit on an
  // unmoved, unscaled layer of the care screen.
  const glm::vec3 at = transform().localPosition();
  transform().SetLocalPosition(glm::vec3(at.x + kFollow * (target.x - at.x) + DragPosOffset.x,
                                         at.y + kFollow * (target.y - at.y) + DragPosOffset.y, kHeldZ));
}

void DragDropScript::OnMouseUp() {
  if (Draggable)
    StartRoutine(ButtonBackOnPosition());
  else
    RestoreLayerOrder();
}

Routine DragDropScript::ButtonBackOnPosition() {
  if (KidCareSystem* care = Care()) care->CheckWhatIsPickedOrDropped(item, true);
  while (glm::distance(transform().localPosition(), InitialPos) >= kHomeRadius) {
    const float k = std::clamp(Time::smoothDeltaTime * kGlideRate, 0.0f, 1.0f);
    const glm::vec3 at = transform().localPosition();
    transform().SetLocalPosition(at + (InitialPos - at) * k);
    co_await NextFrame{};
  }
  RestoreLayerOrder();
}

void DragDropScript::RestoreLayerOrder() {
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sortingOrder = OwnLayerOrder;
}

void DragDropScript::OnTriggerEnter2D(Collider2D& other) {
  const bool toyZone = other.CompareTag("ForToys") && (item == Item_Type::Toy || item == Item_Type::Wash);
  const bool foodZone = other.CompareTag("ForFood") && (item == Item_Type::Cake || item == Item_Type::Bones);
  if (!toyZone && !foodZone) return;
  if (KidCareSystem* care = Care()) care->PerformAction(item, *this);
}

WILDKIN_REGISTER_COMPONENT(DragDropScript);

}  // namespace wildkin
