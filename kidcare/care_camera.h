#pragma once
// On the care screen's camera: while the care screen shows, its camera is
// the scene's main camera, which the care items and the pointer use to turn
// screen points into the care screen's flat world. Any other camera of an
// object tagged "MainCamera" that is on while the screen shows (a map camera
// that stays on, or the animal's camera, which the end of the care guide
// shows again) is switched off until the screen closes, and exactly those
// are switched on again.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

struct Camera;

class CareCamera : public Component {
 public:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V&) {}

 private:
  void PauseOtherCameras();
  std::vector<Ref<Camera>> pausedCameras_;
};

}  // namespace wildkin
