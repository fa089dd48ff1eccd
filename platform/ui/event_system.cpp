/*
 * Turns a press and a release of button 0 into one Click. BeforeUpdate looks up the Selectable
 * under the pointer at both moments, and pressed_ holds the first between frames. The newest
 * instance registers itself in current_.
 */
#include "platform/ui/event_system.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace wildkin {

EventSystem::EventSystem() { current_ = this; }

EventSystem::~EventSystem() {
  if (current_ == this) current_ = nullptr;
}

EventSystem* EventSystem::current() {
  if (current_) return current_;
  if (!Engine::HasCurrent()) return nullptr;
  return &Engine::Current().System<EventSystem>();
}

Graphic* EventSystem::RaycastWidget(const glm::vec2& point) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
  std::vector<Graphic*> shown;
  // Walks drawing order backwards, so the first hit is the widget drawn on top.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    shown.clear();
    (*c)->CollectShown(shown);
    for (auto g = shown.rbegin(); g != shown.rend(); ++g)
      if ((*g)->raycastTarget && (*g)->ContainsScreenPoint(point)) return *g;
  }
  return nullptr;
}

Selectable* EventSystem::SelectableAt(const glm::vec2& point) {
  Graphic* g = RaycastWidget(point);
  return g ? g->GetComponentInParent<Selectable>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  return RaycastWidget(glm::vec2(Input::mousePosition())) != nullptr;
}

void EventSystem::BeforeUpdate() {
  const glm::vec2 pointer(Input::mousePosition());
  // Handled before the release, so a tap that begins and ends within one frame still clicks.
  if (Input::GetMouseButtonDown(0)) pressed_ = SelectableAt(pointer);
  if (Input::GetMouseButtonUp(0)) {
    Selectable* released = SelectableAt(pointer);
    Selectable* pressed = pressed_.get();
    pressed_.Reset();
    // Both are null when the tap missed every Selectable, hence the check before comparing.
    if (pressed && pressed == released) pressed->Click();
  }
}

}  // namespace wildkin
