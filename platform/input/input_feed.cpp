/*
 * Forwards a feeder's writes to the running engine's InputSystem, tagging presses, axis levels and
 * new touches with this feed's id so that they can be released together later. Writes go through
 * Ensure, which creates the system on demand, while releasing everything uses Current and does
 * nothing when there is no system.
 */
#include "platform/input/input_feed.h"

#include <atomic>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/input/input_system.h"

namespace wildkin {

namespace {
// Atomic, so feeds constructed on different threads still get distinct ids.
std::atomic<int> nextFeedId{1};

bool ValidMouseButton(int button) {
  if (button >= 0 && button < kMouseButtonCount) return true;
  Log::Warningf("input: no mouse button {}", button);
  return false;
}
}  // namespace

InputFeed::InputFeed() : id_(nextFeedId++) {}

InputFeed::~InputFeed() {
  // The engine may already be gone (a feed kept by a test fixture).
  if (InputSystem* s = InputSystem::Current()) s->ReleaseAll(id_);
}

void InputFeed::SetAxis(std::string_view name, float value) { InputSystem::Ensure().SetAxis(id_, name, value); }
// Carries no id: a delta belongs to no feed, so ReleaseAll does not take back one still pending.
void InputFeed::AddAxisDelta(std::string_view name, float delta) { InputSystem::Ensure().AddAxisDelta(name, delta); }
void InputFeed::PressButton(std::string_view name) { InputSystem::Ensure().PressButton(id_, name); }
void InputFeed::ReleaseButton(std::string_view name) { InputSystem::Ensure().ReleaseButton(id_, name); }
void InputFeed::PressKey(KeyCode key) { InputSystem::Ensure().PressKey(id_, key); }
void InputFeed::ReleaseKey(KeyCode key) { InputSystem::Ensure().ReleaseKey(id_, key); }

void InputFeed::BeginTouch(int fingerId, const glm::vec2& position) {
  InputSystem::Ensure().BeginTouch(id_, fingerId, position);
}
// Move, end and cancel find the touch by finger id alone, so one feed can act on a touch another
// began.
void InputFeed::MoveTouch(int fingerId, const glm::vec2& position) { InputSystem::Ensure().MoveTouch(fingerId, position); }
void InputFeed::EndTouch(int fingerId) { InputSystem::Ensure().EndTouch(fingerId, false); }
void InputFeed::CancelTouch(int fingerId) { InputSystem::Ensure().EndTouch(fingerId, true); }

void InputFeed::MovePointer(const glm::vec2& position) { InputSystem::Ensure().MovePointer(position); }

void InputFeed::PressMouseButton(int button) {
  // An index outside 0..6 is logged and dropped before it can be turned into some other key's
  // code.
  if (ValidMouseButton(button)) InputSystem::Ensure().PressKey(id_, MouseButtonKey(button));
}

void InputFeed::ReleaseMouseButton(int button) {
  if (ValidMouseButton(button)) InputSystem::Ensure().ReleaseKey(id_, MouseButtonKey(button));
}

void InputFeed::ReleaseAll() {
  if (InputSystem* s = InputSystem::Current()) s->ReleaseAll(id_);
}

}  // namespace wildkin
