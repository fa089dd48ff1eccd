/*
 * Turns off the other enabled main cameras while this component is enabled, repeating the search
 * each frame to catch late arrivals, and turns back on just those it disabled itself.
 */
#include "kidcare/care_camera.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/view/camera.h"

namespace wildkin {

void CareCamera::OnEnable() {
  pausedCameras_.clear();
  PauseOtherCameras();
}

void CareCamera::Update() { PauseOtherCameras(); }

void CareCamera::PauseOtherCameras() {
  for (GameObject* go : Engine::Current().TaggedObjects("MainCamera")) {
    if (go == &gameObject() || !go->activeInHierarchy() || go->isDestroyPending()) continue;
    for (Camera* cam : go->GetComponents<Camera>()) {
      // Skipping cameras already off keeps OnDisable from enabling one that something else had
      // disabled.
      if (!cam->enabled()) continue;
      cam->SetEnabled(false);
      pausedCameras_.emplace_back(cam);
    }
  }
}

void CareCamera::OnDisable() {
  for (const Ref<Camera>& cam : pausedCameras_)
    if (cam) cam->SetEnabled(true);
  pausedCameras_.clear();
}

WILDKIN_REGISTER_COMPONENT(CareCamera);

}  // namespace wildkin
