/*
 * Turns touches into axis, button and key input. Enabled controls sit in one shared list, which
 * Owner searches to decide where a new touch goes. In Update a control first follows or drops a
 * finger it already holds, then looks for touches that begin this frame, and hands the result to
 * its own feed_. A finger is tracked by its id until it lifts, is cancelled or vanishes from
 * Input::touches(); disabling the control drops it too.
 */
#include "platform/sdk/touch_input.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/view/screen.h"

namespace wildkin {

// ---- cursor ----

void TouchInputLayer::LockCursor(bool lock) {
  Cursor::lockState = lock ? CursorLockMode::Locked : CursorLockMode::None;
  Cursor::visible = !lock;
}

// Reads the engine's cursor state instead of a copy, so a change made without LockCursor shows
// here too.
bool TouchInputLayer::cursorLocked() { return Cursor::lockState == CursorLockMode::Locked; }

// ---- ownership of touches ----

std::vector<Ref<TouchControl>>& TouchControl::Live() {
  static std::vector<Ref<TouchControl>> live;
  return live;
}

TouchControl* TouchControl::Owner(const glm::vec2& point) {
  auto& live = Live();
  // Clears out entries whose control is gone, so the loop below can use each pointer without a
  // null check.
  std::erase_if(live, [](const Ref<TouchControl>& c) { return !c; });
  TouchControl* owner = nullptr;
  // Later entries were switched on later and sit on top, so they win ties.
  for (const auto& ref : live) {
    TouchControl* c = ref.get();
    if (!c->isActiveAndEnabled() || !c->Contains(point)) continue;
    if (!owner || c->priority() >= owner->priority()) owner = c;
  }
  return owner;
}

// Touches are engine state; they are only tracked once something reads them.
void TouchControl::Awake() { InputSystem::Ensure(); }

void TouchControl::OnEnable() {
  auto& live = Live();
  // Removing itself first keeps a control listed once and moves it to the end, where it wins ties
  // in Owner.
  std::erase_if(live, [this](const Ref<TouchControl>& c) { return !c || c.get() == this; });
  live.emplace_back(this);
}

void TouchControl::OnDisable() {
  std::erase_if(Live(), [this](const Ref<TouchControl>& c) { return !c || c.get() == this; });
  feed_.ReleaseAll();
}

// With anchor (1, 0) on a 1920x1080 screen, an offset of (-200, 200) gives (1720, 200).
glm::vec2 TouchControl::ScreenPoint(const glm::vec2& offset) const {
  return anchor * glm::vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)) + offset;
}

// Only the Began phase counts, so a finger that slides onto a control from elsewhere is not picked
// up.
bool TouchControl::Claims(const Touch& touch) const {
  return touch.phase == TouchPhase::Began && Owner(touch.position) == this;
}

// The pointer refers into the engine's touch list; look it up again each frame and store the id,
// not the pointer.
const Touch* TouchControl::FindTouch(int fingerId) {
  for (const Touch& t : Input::touches())
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// ---- stick ----

bool TouchStick::Contains(const glm::vec2& point) const {
  return radius > 0.0f && glm::distance(point, ScreenCenter()) <= radius;
}

void TouchStick::Set(const glm::vec2& value) {
  value_ = value;
  feed_.SetAxis(horizontalAxis, value_.x);
  feed_.SetAxis(verticalAxis, value_.y);
}

void TouchStick::Release() {
  finger_ = -1;
  Set(glm::vec2(0.0f));
}

void TouchStick::Update() {
  auto follow = [this](const Touch& t) {
    // With radius 120, a finger 60 pixels to the right gives (0.5, 0), and one 240 pixels away is
    // cut back to (1, 0). The radius test prevents a division by zero if the radius is set to 0
    // while the stick is held.
    glm::vec2 v = radius > 0.0f ? (t.position - ScreenCenter()) / radius : glm::vec2(0.0f);
    if (glm::length(v) > 1.0f) v = glm::normalize(v);
    Set(v);
  };
  if (finger_ >= 0) {
    const Touch* t = FindTouch(finger_);
    if (!t || Over(*t))
      Release();
    else
      follow(*t);
  }
  // A stick released just above gets here with finger_ at -1, so it can take a new touch in the
  // same frame.
  if (finger_ >= 0) return;
  for (const Touch& t : Input::touches()) {
    if (!Claims(t)) continue;
    finger_ = t.fingerId;
    follow(t);
    return;
  }
}

// Only the stick's own state is reset here; the base then releases what was fed to the axes.
void TouchStick::OnDisable() {
  finger_ = -1;
  value_ = glm::vec2(0.0f);
  TouchControl::OnDisable();
}

// ---- button ----

bool TouchButton::Contains(const glm::vec2& point) const {
  const glm::vec2 c = ScreenCenter();
  if (shape == Shape::Circle) return radius > 0.0f && glm::distance(point, c) <= radius;
  const glm::vec2 half = size * 0.5f;
  return std::abs(point.x - c.x) <= half.x && std::abs(point.y - c.y) <= half.y;
}

void TouchButton::SetKeyByName(const std::string& keyName) {
  if (keyName == KeyCodeName(key)) return;
  if (auto parsed = KeyCodeFromName(keyName))
    key = *parsed;
  else
    Log::Warningf("touch input: button '{}' has no key named '{}'; kept {}", name(), keyName, KeyCodeName(key));
}

void TouchButton::Start() {
  if (buttonName.empty() && key == KeyCode::None)
    Log::Warningf("touch input: button '{}' feeds neither a button nor a key", name());
}

void TouchButton::SetPressed(bool on) {
  // Names changed while held: let go of what was pressed, hold the new.
  if (pressed_ && (!on || fedButton_ != buttonName || fedKey_ != key)) {
    if (!fedButton_.empty()) feed_.ReleaseButton(fedButton_);
    if (fedKey_ != KeyCode::None) feed_.ReleaseKey(fedKey_);
    pressed_ = false;
  }
  if (on && !pressed_) {
    fedButton_ = buttonName;
    fedKey_ = key;
    if (!fedButton_.empty()) feed_.PressButton(fedButton_);
    if (fedKey_ != KeyCode::None) feed_.PressKey(fedKey_);
    pressed_ = true;
  }
}

void TouchButton::Update() {
  bool on = false;
  // A finger that slides off stays in the list without pressing, so sliding back presses again.
  // With several fingers, one on the button is enough.
  std::erase_if(fingers_, [&](int finger) {
    const Touch* t = FindTouch(finger);
    if (!t || Over(*t)) return true;
    on = on || Contains(t->position);
    return false;
  });
  for (const Touch& t : Input::touches())
    if (Claims(t)) {
      fingers_.push_back(t.fingerId);
      on = true;
    }
  SetPressed(on);
}

void TouchButton::OnDisable() {
  fingers_.clear();
  pressed_ = false;
  TouchControl::OnDisable();
}

// ---- look area ----

bool TouchLookArea::Contains(const glm::vec2& point) const {
  const glm::vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  const glm::vec2 lo = areaMin * screen, hi = areaMax * screen;
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
}

void TouchLookArea::Update() {
  if (finger_ >= 0) {
    const Touch* t = FindTouch(finger_);
    if (!t) {
      finger_ = -1;
    } else {
      // The drag counts even past the area's edge, and up to the lift.
      const glm::vec2 d = t->deltaPosition * sensitivity;
      // The finger is claimed further down, so its movement counts from the frame after it began.
      // At sensitivity 0.1, a drag of 30 pixels adds 3.
      if (d.x != 0.0f) feed_.AddAxisDelta(xAxis, d.x);
      if (d.y != 0.0f) feed_.AddAxisDelta(yAxis, invertY ? -d.y : d.y);
      if (Over(*t)) finger_ = -1;
    }
  }
  if (finger_ >= 0) return;
  for (const Touch& t : Input::touches())
    if (Claims(t)) {
      finger_ = t.fingerId;
      return;
    }
}

void TouchLookArea::OnDisable() {
  finger_ = -1;
  TouchControl::OnDisable();
}

WILDKIN_REGISTER_COMPONENT(TouchInputLayer);
WILDKIN_REGISTER_COMPONENT(TouchStick);
WILDKIN_REGISTER_COMPONENT(TouchButton);
WILDKIN_REGISTER_COMPONENT(TouchLookArea);

}  // namespace wildkin
