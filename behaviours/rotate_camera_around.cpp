/*
 * Start fills in whichever references are unset, and Update then aims and orbits the camera each
 * frame.
 */
#include "behaviours/rotate_camera_around.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/view/camera.h"

namespace wildkin {

void RotateCameraAround::Start() {
  if (!cam) {
    if (Camera* main = Camera::main()) cam = &main->gameObject();
  }
  if (!ObjectLookAt) ObjectLookAt = &transform();
}

void RotateCameraAround::Update() {
  // The camera is looked up only in Start, so one still missing here is not searched for again.
  if (!cam || !ObjectLookAt) return;
  Transform& camera = cam->transform();
  camera.LookAt(*ObjectLookAt);
  camera.RotateAround(ObjectLookAt->position(), glm::vec3(0.0f, 1.0f, 0.0f), speed * Time::deltaTime);
}

WILDKIN_REGISTER_COMPONENT(RotateCameraAround);

}  // namespace wildkin
