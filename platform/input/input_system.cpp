/*
 * Collects what feeders write between frames and turns it into the state the game reads during a
 * frame. Feeding calls change holder lists, queued transitions, axis levels and raw touches;
 * BeginFrame then latches these into the control states, axis values and touch list that the const
 * getters return. Touches are latched before mouse button 0 and the any-key flags because both
 * depend on the result. Holders are kept by feeder id, which lets ReleaseAll undo one feeder's
 * presses without disturbing another's.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"

namespace wildkin {

void InputSystem::Control::Press(int feeder) {
  // A repeated press by the same feeder, such as key auto-repeat, is ignored, so a single Release
  // is enough to let go.
  if (std::find(holders.begin(), holders.end(), feeder) != holders.end()) return;
  const bool wasHeld = !holders.empty();
  holders.push_back(feeder);
  // Transitions are queued when the holder list goes from empty to occupied or back, so the queue
  // alternates. If feeders 1 and 2 press and then both release, it gets one true and one false.
  if (!wasHeld) changes.push_back(true);
}

void InputSystem::Control::Release(int feeder) {
  auto it = std::find(holders.begin(), holders.end(), feeder);
  if (it == holders.end()) return;
  holders.erase(it);
  if (holders.empty()) changes.push_back(false);
}

// Down and Up come from comparing the combined held state with the previous frame's. With
// extraHeld set, a feeder's release therefore gives no Up until extraHeld drops too.
void InputSystem::Control::Latch(bool extraHeld) {
  const bool previous = state.held;
  // One change per frame, so a press and release fed between two frames
  // still show as Down in one frame and Up in the next.
  if (!changes.empty()) {
    latched = changes.front();
    changes.pop_front();
  }
  state.held = latched || extraHeld;
  state.down = state.held && !previous;
  state.up = !state.held && previous;
}

InputSystem::InputSystem() { current_ = this; }

InputSystem::~InputSystem() {
  // A newer system may already have registered itself, and destroying the older one must not clear
  // that pointer.
  if (current_ == this) current_ = nullptr;
}

InputSystem& InputSystem::Ensure() { return Engine::Current().System<InputSystem>(); }

void InputSystem::BeginFrame() {
  const auto mouse0 = static_cast<size_t>(KeyCode::Mouse0);
  // Mouse0 waits until the touches are latched, since the first touch may hold it. Latching it
  // here as well would use up two queued changes in one frame.
  for (size_t i = 0; i < keys_.size(); ++i)
    if (i != mouse0) keys_[i].Latch(false);
  for (auto& [name, control] : buttons_) control.Latch(false);
  for (auto& [name, axis] : axes_) {
    float level = 0.0f;
    // The level furthest from zero wins, and on a tie the earlier feeder's. Levels 0.3 and -0.8
    // with a pending delta of 0.1 give -0.8 + 0.1 = -0.7.
    for (const auto& [feeder, value] : axis.levels)
      if (std::abs(value) > std::abs(level)) level = value;
    axis.value = level + axis.pendingDelta;
    axis.pendingDelta = 0.0f;
  }
  LatchTouches();

  mousePosition_ = rawPointer_;
  bool touchHolds = false;
  if (Input::simulateMouseWithTouches && !touches_.empty()) {
    const Touch& first = touches_.front();
    // Writing rawPointer_ too leaves the pointer where the finger lifted, instead of jumping back
    // to an older mouse position next frame.
    rawPointer_ = mousePosition_ = first.position;
    touchHolds = first.phase != TouchPhase::Ended && first.phase != TouchPhase::Canceled;
  }
  keys_[mouse0].Latch(touchHolds);

  // A touch counts here even in the frame that shows its end, though by then it no longer holds
  // Mouse0.
  anyKey_ = !touches_.empty();
  anyKeyDown_ = false;
  for (const Touch& t : touches_) anyKeyDown_ = anyKeyDown_ || t.phase == TouchPhase::Began;
  auto note = [&](const ControlState& s) {
    anyKey_ = anyKey_ || s.held;
    anyKeyDown_ = anyKeyDown_ || s.down;
  };
  for (const Control& k : keys_) note(k.state);
  for (const auto& [name, control] : buttons_) note(control.state);
}

void InputSystem::LatchTouches() {
  // Touches whose end was shown last frame go first, which frees their finger ids for a waiting
  // touch.
  std::erase_if(rawTouches_, [](const RawTouch& t) { return t.endShown; });
  touches_.clear();
  for (RawTouch& raw : rawTouches_) {
    Touch t;
    t.fingerId = raw.fingerId;
    if (!raw.shown) {
      // A finger lifted and put down again between frames: the old touch
      // shows its end first, the new one begins the frame after.
      const bool idShown = std::any_of(touches_.begin(), touches_.end(),
                                       [&](const Touch& other) { return other.fingerId == raw.fingerId; });
      // New touches are appended, so the old one with this id has already been listed in this
      // pass. The new one stays unshown and is tried again next frame.
      if (idShown) continue;
      raw.shown = true;
      // Measured from where and when the last uncanceled touch was shown ending. If that was at
      // 2.0 s with count 1, a touch nearby shown at 2.4 s gets count 2, and one at 2.6 s starts
      // again at 1.
      const bool multiTap = Time::unscaledTime - lastTapTime_ <= kMultiTapSeconds &&
                            glm::distance(lastTapAt_, raw.beganAt) <= kMultiTapPixels;
      raw.tapCount = multiTap ? lastTapCount_ + 1 : 1;
      // Began reports the starting point even if the finger has moved since. A touch begun at
      // (10,10) and moved to (15,10) before the frame shows Began at (10,10), then a delta of
      // (5,0) next frame.
      raw.shownPosition = raw.beganAt;
      t.position = raw.beganAt;
      t.phase = TouchPhase::Began;
    } else if (raw.ending) {
      // Reached no sooner than the frame after Began, so a touch begun and ended between two
      // frames still shows both phases.
      t.position = raw.position;
      t.deltaPosition = raw.position - raw.shownPosition;
      t.phase = raw.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
      raw.shownPosition = raw.position;
      raw.endShown = true;
      // A canceled touch leaves the tap record alone, so it neither extends nor restarts a series.
      if (!raw.canceled) {
        lastTapTime_ = Time::unscaledTime;
        lastTapAt_ = raw.position;
        lastTapCount_ = raw.tapCount;
      }
    } else {
      t.position = raw.position;
      t.deltaPosition = raw.position - raw.shownPosition;
      t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
      raw.shownPosition = raw.position;
    }
    t.tapCount = raw.tapCount;
    touches_.push_back(t);
  }
}

void InputSystem::PressKey(int feeder, KeyCode key) {
  const int i = static_cast<int>(key);
  // None is refused so that it can never read as held or set the any-key flags.
  if (key == KeyCode::None || i < 0 || i >= kKeyCodeCount) return;
  keys_[static_cast<size_t>(i)].Press(feeder);
}

void InputSystem::ReleaseKey(int feeder, KeyCode key) {
  const int i = static_cast<int>(key);
  if (i < 0 || i >= kKeyCodeCount) return;
  keys_[static_cast<size_t>(i)].Release(feeder);
}

void InputSystem::PressButton(int feeder, std::string_view name) {
  auto it = buttons_.find(name);
  // The map's transparent comparison looks names up as string_view; a std::string is built just
  // for a name not seen before.
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Control{}).first;
  it->second.Press(feeder);
}

void InputSystem::ReleaseButton(int feeder, std::string_view name) {
  if (auto it = buttons_.find(name); it != buttons_.end()) it->second.Release(feeder);
}

void InputSystem::SetAxis(int feeder, std::string_view name, float value) {
  if (!std::isfinite(value)) {
    Log::Warningf("input: axis '{}' fed a value that is not a number", name);
    return;
  }
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), AxisControl{}).first;
  for (auto& level : it->second.levels)
    if (level.first == feeder) {
      level.second = value;
      return;
    }
  it->second.levels.emplace_back(feeder, value);
}

void InputSystem::AddAxisDelta(std::string_view name, float delta) {
  if (!std::isfinite(delta)) {
    Log::Warningf("input: axis '{}' fed a delta that is not a number", name);
    return;
  }
  auto it = axes_.find(name);
  if (it == axes_.end()) it = axes_.emplace(std::string(name), AxisControl{}).first;
  it->second.pendingDelta += delta;
}

// Skips touches already ending, so a reused finger id resolves to the new touch while the old one
// still waits to show its end.
InputSystem::RawTouch* InputSystem::LiveTouch(int fingerId) {
  for (RawTouch& t : rawTouches_)
    if (t.fingerId == fingerId && !t.ending) return &t;
  return nullptr;
}

void InputSystem::BeginTouch(int feeder, int fingerId, const glm::vec2& position) {
  if (RawTouch* live = LiveTouch(fingerId)) {
    Log::Warningf("input: touch {} began while already down; taken as a move", fingerId);
    live->position = position;
    return;
  }
  RawTouch t;
  t.fingerId = fingerId;
  t.feeder = feeder;
  t.beganAt = t.position = t.shownPosition = position;
  rawTouches_.push_back(t);
}

void InputSystem::MoveTouch(int fingerId, const glm::vec2& position) {
  RawTouch* live = LiveTouch(fingerId);
  if (!live) {
    Log::Warningf("input: no touch {} to move", fingerId);
    return;
  }
  live->position = position;
}

void InputSystem::EndTouch(int fingerId, bool canceled) {
  RawTouch* live = LiveTouch(fingerId);
  if (!live) {
    Log::Warningf("input: no touch {} to end", fingerId);
    return;
  }
  live->ending = true;
  live->canceled = canceled;
}

void InputSystem::MovePointer(const glm::vec2& position) { rawPointer_ = position; }

void InputSystem::ReleaseAll(int feeder) {
  for (Control& k : keys_) k.Release(feeder);
  for (auto& [name, control] : buttons_) control.Release(feeder);
  for (auto& [name, axis] : axes_)
    std::erase_if(axis.levels, [&](const auto& level) { return level.first == feeder; });
  // Touches are marked as ending rather than erased, so the game still sees a final Ended phase;
  // one not yet shown goes through Began first.
  for (RawTouch& t : rawTouches_)
    if (t.feeder == feeder) t.ending = true;
}

const InputSystem::ControlState& InputSystem::Key(KeyCode key) const {
  static const ControlState kNone;
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? keys_[static_cast<size_t>(i)].state : kNone;
}

const InputSystem::ControlState& InputSystem::Button(std::string_view name) const {
  static const ControlState kNone;
  auto it = buttons_.find(name);
  return it == buttons_.end() ? kNone : it->second.state;
}

float InputSystem::Axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second.value;
}

}  // namespace wildkin
