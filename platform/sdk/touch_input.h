#pragma once
// The on-screen touch controls. Each control is a component with its own
// InputFeed, so the game reads it through Input under the usual names:
// TouchStick drives two axes ("Horizontal"/"Vertical"), TouchButton holds a
// virtual button and/or a key, TouchLookArea turns drags into "Mouse X"/
// "Mouse Y" deltas. TouchInputLayer holds the cursor lock.
//
// Places are screen pixels, origin bottom-left, measured from `anchor` (a
// fraction of the screen: (1, 0) is the bottom-right corner), so a layout
// keeps its corners on any screen size. A touch belongs to the control it
// began on: sticks and buttons before look areas, and among overlapping
// ones the one switched on last. What a control feeds in a frame shows from
// the next frame on, like every input.

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/input/input_feed.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace wildkin {

class TouchInputLayer : public Component {
 public:
  // Locked also hides the cursor; unlocked shows it (Cursor in platform/input).
  static void LockCursor(bool lock);
  static bool cursorLocked();

  static void Methods(MethodTable& m) { m.Add("LockCursor", &TouchInputLayer::LockCursorFromMessage); }

 private:
  void LockCursorFromMessage(bool lock) { LockCursor(lock); }
};

// Base of the controls: which control a new touch belongs to.
class TouchControl : public Component {
 public:
  glm::vec2 anchor{0.0f};  // fraction of the screen the place counts from

  // Whether a screen point (pixels) lies on the control.
  virtual bool Contains(const glm::vec2& point) const = 0;
  // Look areas yield to sticks and buttons.
  virtual int priority() const { return 1; }
  // The control a touch beginning at `point` belongs to, or null.
  static TouchControl* Owner(const glm::vec2& point);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // `offset` pixels from the anchor.
  glm::vec2 ScreenPoint(const glm::vec2& offset) const;
  // A touch that begins this frame on this control.
  bool Claims(const Touch& touch) const;
  static const Touch* FindTouch(int fingerId);
  static bool Over(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  }

  InputFeed feed_;

 private:
  static std::vector<Ref<TouchControl>>& Live();
};

class TouchStick : public TouchControl {
 public:
  glm::vec2 center{200.0f, 200.0f};  // pixels from the anchor
  float radius = 120.0f;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  // Offset of the holding finger over the radius, inside the unit circle.
  const glm::vec2& axis() const { return value_; }
  // The finger holding it, or -1.
  int fingerId() const { return finger_; }
  glm::vec2 ScreenCenter() const { return ScreenPoint(center); }

  bool Contains(const glm::vec2& point) const override;
  void Update() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("anchor", anchor);
    v("center", center);
    v("radius", radius);
    v("horizontalAxis", horizontalAxis);
    v("verticalAxis", verticalAxis);
  }

 private:
  void Set(const glm::vec2& value);
  void Release();

  glm::vec2 value_{0.0f};
  int finger_ = -1;
};

class TouchButton : public TouchControl {
 public:
  enum class Shape { Circle = 0, Rect = 1 };
  friend constexpr auto EnumNames(Shape) { return std::array{EnumName{0, "Circle"}, EnumName{1, "Rect"}}; }

  glm::vec2 center{0.0f};  // pixels from the anchor
  Shape shape = Shape::Circle;
  float radius = 80.0f;                    // Circle
  glm::vec2 size{160.0f, 160.0f};          // Rect, centred on `center`
  std::string buttonName;                  // virtual button held ("Fire2"); none when empty
  KeyCode key = KeyCode::None;             // key held; content names it ("A")

  // A finger that began on it is still on it.
  bool pressed() const { return pressed_; }
  glm::vec2 ScreenCenter() const { return ScreenPoint(center); }

  bool Contains(const glm::vec2& point) const override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("anchor", anchor);
    v("center", center);
    v("shape", shape);
    v("radius", radius);
    v("size", size);
    v("buttonName", buttonName);
    // Keys travel by name; an unknown name keeps the key and is logged.
    std::string keyName(KeyCodeName(key));
    v("key", keyName);
    SetKeyByName(keyName);
  }

 private:
  void SetKeyByName(const std::string& keyName);
  void SetPressed(bool on);

  std::vector<int> fingers_;  // touches that began on it and go on
  bool pressed_ = false;
  KeyCode fedKey_ = KeyCode::None;
  std::string fedButton_;
};

class TouchLookArea : public TouchControl {
 public:
  glm::vec2 areaMin{0.5f, 0.0f};  // fractions of the screen; the right half by default
  glm::vec2 areaMax{1.0f, 1.0f};
  std::string xAxis = "Mouse X";
  std::string yAxis = "Mouse Y";
  float sensitivity = 0.1f;  // axis units per pixel dragged
  bool invertY = false;

  int fingerId() const { return finger_; }

  bool Contains(const glm::vec2& point) const override;
  int priority() const override { return 0; }
  void Update() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    v("areaMin", areaMin);
    v("areaMax", areaMax);
    v("xAxis", xAxis);
    v("yAxis", yAxis);
    v("sensitivity", sensitivity);
    v("invertY", invertY);
  }

 private:
  int finger_ = -1;
};

}  // namespace wildkin
