#pragma once
// One source of input (the desktop front end, the on-screen touch controls,
// a scenario script) writing into the running engine's input state. What it
// writes shows from the next frame on (see InputSystem). Each feed holds its
// own presses, so a key and an on-screen button may hold the same virtual
// button; a feed lets go of everything it holds when it is destroyed.
// The first call creates the engine's InputSystem if nothing did; the app
// creates it at start-up so that no system's own hook has to.

#include <glm/glm.hpp>

#include <string_view>

#include "platform/input/key_code.h"

namespace wildkin {

class InputFeed {
 public:
  InputFeed();
  ~InputFeed();
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  // Stays at this value until set again.
  void SetAxis(std::string_view name, float value);
  // Adds to the axis for the next frame only ("Mouse X" movement); several
  // deltas before a frame add up.
  void AddAxisDelta(std::string_view name, float delta);

  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);

  // Screen pixels, origin bottom-left. Finger ids are shared by all feeds.
  void BeginTouch(int fingerId, const glm::vec2& position);
  void MoveTouch(int fingerId, const glm::vec2& position);
  void EndTouch(int fingerId);
  void CancelTouch(int fingerId);

  void MovePointer(const glm::vec2& position);
  void PressMouseButton(int button);
  void ReleaseMouseButton(int button);

  // Lets go of every key, button, axis and touch this feed holds.
  void ReleaseAll();

  int id() const { return id_; }

 private:
  int id_;
};

}  // namespace wildkin
