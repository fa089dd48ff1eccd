/*
 * Answers the game's input queries by reading the running engine's InputSystem, which is looked up
 * afresh on each call. Key, button and mouse queries go through small helpers that return a whole
 * ControlState, from which the caller picks held, down or up. With no InputSystem they report
 * released, zero or empty rather than creating one.
 */
#include "platform/input/input.h"

#include "platform/engine/log.h"
#include "platform/input/input_system.h"

namespace wildkin {

namespace {

// Returns a reference, so the fallback has to be a static that outlives the call.
const InputSystem::ControlState& KeyState(KeyCode key) {
  static const InputSystem::ControlState kNone;
  const InputSystem* s = InputSystem::Current();
  return s ? s->Key(key) : kNone;
}

const InputSystem::ControlState& ButtonState(std::string_view name) {
  static const InputSystem::ControlState kNone;
  const InputSystem* s = InputSystem::Current();
  return s ? s->Button(name) : kNone;
}

const InputSystem::ControlState& MouseState(int button) {
  static const InputSystem::ControlState kNone;
  // MouseButtonKey just adds the index to Mouse0, so an unchecked -1 would read CapsLock.
  if (button < 0 || button >= kMouseButtonCount) return kNone;
  return KeyState(MouseButtonKey(button));
}

}  // namespace

float Input::GetAxis(std::string_view name) { return GetAxisRaw(name); }

float Input::GetAxisRaw(std::string_view name) {
  const InputSystem* s = InputSystem::Current();
  if (!s) return 0.0f;
  const float value = s->Axis(name);
  // The test is on the value, not on whether the axis was fed: an axis resting at exactly 0 also
  // reads 1 while a button of the same name is held.
  if (value == 0.0f && s->Button(name).held) return 1.0f;
  return value;
}

bool Input::GetButton(std::string_view name) { return ButtonState(name).held; }
bool Input::GetButtonDown(std::string_view name) { return ButtonState(name).down; }
bool Input::GetButtonUp(std::string_view name) { return ButtonState(name).up; }

bool Input::GetKey(KeyCode key) { return KeyState(key).held; }
bool Input::GetKeyDown(KeyCode key) { return KeyState(key).down; }
bool Input::GetKeyUp(KeyCode key) { return KeyState(key).up; }

bool Input::GetMouseButton(int button) { return MouseState(button).held; }
bool Input::GetMouseButtonDown(int button) { return MouseState(button).down; }
bool Input::GetMouseButtonUp(int button) { return MouseState(button).up; }

glm::vec3 Input::mousePosition() {
  const InputSystem* s = InputSystem::Current();
  return s ? glm::vec3(s->mousePosition(), 0.0f) : glm::vec3(0.0f);
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& all = touches();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    Log::Warningf("input: no touch at index {} ({} on screen)", index, all.size());
    return {};
  }
  return all[static_cast<size_t>(index)];
}

// Refers to the system's own list, which BeginFrame rebuilds; copy a touch to keep it past the
// frame.
const std::vector<Touch>& Input::touches() {
  static const std::vector<Touch> kNone;
  const InputSystem* s = InputSystem::Current();
  return s ? s->touches() : kNone;
}

bool Input::anyKey() {
  const InputSystem* s = InputSystem::Current();
  return s && s->anyKey();
}

bool Input::anyKeyDown() {
  const InputSystem* s = InputSystem::Current();
  return s && s->anyKeyDown();
}

}  // namespace wildkin
