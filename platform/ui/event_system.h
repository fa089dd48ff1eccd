#pragma once
// Turns taps on canvas widgets into clicks: a press and a release of the
// pointer (the first touch, or mouse button 0) on the same Selectable calls
// its Click before the frame's Update. The topmost raycast-target widget
// under the pointer takes the tap, and the Selectable on it or above it gets
// it. The app turns it on with Engine::Current().System<EventSystem>() (or
// current()) at start-up.

#include <glm/glm.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace wildkin {

struct Graphic;
struct Selectable;

class EventSystem final : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The running engine's, created on first use (not from another system's hook).
  static EventSystem* current();

  void BeforeUpdate() override;

  // Whether the pointer is over a widget that takes taps, so world taps can
  // be ignored under the interface.
  bool IsPointerOverGameObject() const;

  // The topmost shown raycast-target widget at a screen point (pixels,
  // origin bottom-left): higher canvas sortingOrder first, then later in
  // the hierarchy. Null when there is none.
  static Graphic* RaycastWidget(const glm::vec2& screenPoint);
  static Selectable* SelectableAt(const glm::vec2& screenPoint);

 private:
  static inline EventSystem* current_ = nullptr;
  Ref<Selectable> pressed_;
};

}  // namespace wildkin
