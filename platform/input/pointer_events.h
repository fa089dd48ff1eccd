#pragma once
// Sends OnMouseDown / OnMouseDrag / OnMouseUp to the scene objects the
// pointer presses (mouse button 0, or the first touch while touches simulate
// the mouse), before the frame's Update. The object pressed is the topmost 2D
// collider at the pointer's world point on the main camera, else the first
// 3D collider on the main camera's ray through the pointer; objects on the
// "Ignore Raycast" layer (2) are passed over. Every component of the object
// is told, disabled ones too. Drag follows each frame the press is held after
// the frame it began; Up goes to the object that was pressed, wherever the
// pointer is then. The app turns it on with
// Engine::Current().System<PointerEvents>() at start-up.

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace wildkin {

class PointerEvents final : public EngineSystem {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;

  PointerEvents();

  void BeforeUpdate() override;

  // The object a press at this screen point (pixels, origin bottom-left)
  // lands on, or null (also when there is no main camera).
  static GameObject* ObjectAt(const glm::vec2& screenPoint);
  // The object held since its OnMouseDown, or null.
  GameObject* pressed() const { return pressed_.get(); }

 private:
  Ref<GameObject> pressed_;
};

}  // namespace wildkin
