#pragma once
// What the player is pressing, as the game reads it during a frame: axes,
// virtual buttons, keys, touches and the pointer. Everything here changes only
// at the start of a frame (see InputSystem); feeders write through InputFeed.

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

#include "platform/engine/engine_owned.h"
#include "platform/input/key_code.h"
#include "platform/input/touch.h"

namespace wildkin {

struct Input {
  // A fed axis value in -1..1 (deltas for "Mouse X"/"Mouse Y"). No smoothing
  // is applied: a feeder delivers the value it wants seen, so both read the
  // same. With no axis fed, a held virtual button of that name reads 1
  // ("Jump"). Unknown names read 0.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // Virtual buttons ("Fire2", "Jump"); Down and Up are true for one frame.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // 0 left, 1 right, 2 middle. Button 0 also follows the first touch while
  // simulateMouseWithTouches is on.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Pixels, origin bottom-left, z = 0.
  static glm::vec3 mousePosition();

  static int touchCount();
  // A default touch (and a log line) for an index out of range.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // A key, mouse button or virtual button held, or a finger on the screen.
  static bool anyKey();
  // One of those went down this frame.
  static bool anyKeyDown();

  static inline EngineOwned<bool> simulateMouseWithTouches = true;  // per engine
};

enum class CursorLockMode { None, Locked, Confined };

// Cursor wishes of the game, per running engine; the desktop front end applies them.
struct Cursor {
  static inline EngineOwned<CursorLockMode> lockState = CursorLockMode::None;
  static inline EngineOwned<bool> visible = true;
};

}  // namespace wildkin
