#pragma once
// Holds the engine's input state and turns what feeders wrote between frames
// into the state the game reads, once per frame at BeginFrame:
// - a press shows as Down (and held) in the next frame, a release as Up once;
//   a press and release between two frames show in two consecutive frames;
// - a button held by several feeders stays held until the last lets go;
// - touches go Began -> Moved/Stationary -> Ended (or Canceled), and an ended
//   touch is gone the frame after.

#include <glm/glm.hpp>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace wildkin {

class InputSystem final : public EngineSystem {
 public:
  struct ControlState {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The running engine's input state, or null when nothing created it yet.
  static InputSystem* Current() { return current_; }
  // Creates it in the running engine if needed.
  static InputSystem& Ensure();

  void BeginFrame() override;

  // Feeding side; `feeder` tells apart who holds what (see InputFeed).
  void PressKey(int feeder, KeyCode key);
  void ReleaseKey(int feeder, KeyCode key);
  void PressButton(int feeder, std::string_view name);
  void ReleaseButton(int feeder, std::string_view name);
  void SetAxis(int feeder, std::string_view name, float value);
  void AddAxisDelta(std::string_view name, float delta);
  void BeginTouch(int feeder, int fingerId, const glm::vec2& position);
  void MoveTouch(int fingerId, const glm::vec2& position);
  void EndTouch(int fingerId, bool canceled);
  void MovePointer(const glm::vec2& position);
  // Lets go of every key, button, axis and touch the feeder holds.
  void ReleaseAll(int feeder);

  // What the game sees this frame.
  const ControlState& Key(KeyCode key) const;
  const ControlState& Button(std::string_view name) const;
  float Axis(std::string_view name) const;
  const glm::vec2& mousePosition() const { return mousePosition_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool anyKey() const { return anyKey_; }
  bool anyKeyDown() const { return anyKeyDown_; }

  // Taps closer than this in time (real seconds) and space (pixels) count up.
  static constexpr float kMultiTapSeconds = 0.5f;
  static constexpr float kMultiTapPixels = 40.0f;

 private:
  struct Control {
    std::vector<int> holders;
    std::deque<bool> changes;  // held/released transitions not yet shown
    bool latched = false;      // state from feeders after the shown changes
    ControlState state;
    void Press(int feeder);
    void Release(int feeder);
    void Latch(bool extraHeld);
  };
  struct AxisControl {
    std::vector<std::pair<int, float>> levels;  // per feeder
    float pendingDelta = 0.0f;
    float value = 0.0f;
  };
  struct RawTouch {
    int fingerId = 0;
    int feeder = 0;
    glm::vec2 beganAt{0.0f};
    glm::vec2 position{0.0f};
    glm::vec2 shownPosition{0.0f};
    int tapCount = 1;
    bool shown = false;
    bool ending = false;
    bool canceled = false;
    bool endShown = false;
  };

  RawTouch* LiveTouch(int fingerId);
  void LatchTouches();

  static inline InputSystem* current_ = nullptr;

  std::array<Control, kKeyCodeCount> keys_;
  std::map<std::string, Control, std::less<>> buttons_;
  std::map<std::string, AxisControl, std::less<>> axes_;
  std::vector<RawTouch> rawTouches_;
  std::vector<Touch> touches_;
  glm::vec2 rawPointer_{0.0f};
  glm::vec2 mousePosition_{0.0f};
  glm::vec2 lastTapAt_{0.0f};
  float lastTapTime_ = -1.0e9f;
  int lastTapCount_ = 0;
  bool anyKey_ = false;
  bool anyKeyDown_ = false;
};

}  // namespace wildkin
