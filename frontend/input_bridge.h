#pragma once
// Turns SDL's keyboard, mouse, touch and game-controller events into the
// game's input (one InputFeed, under the names the game reads), taps into
// pointer and touch events, typed text into the focused InputField, and the
// front end's own keys into actions. See docs/controls in README.md.

#include <SDL.h>
#include <glm/glm.hpp>

#include <initializer_list>
#include <map>
#include <memory>

#include "frontend/ui_space.h"
#include "platform/input/input_feed.h"

namespace wildkin {

struct Settings;

// Taps the first shown, usable button with one of these object names, as a
// tap on it would; false when none shows.
bool ClickShownButton(std::initializer_list<const char*> names);

enum class FrontAction { None, Quit, Back, ToggleInspector, ToggleFrameTimes, ToggleHelp, ToggleSettings, ToggleFullscreen };

class InputBridge {
 public:
  static constexpr int kMouseFinger = 900;  // the mouse, when it works a touch control

  InputBridge();
  ~InputBridge();
  InputBridge(const InputBridge&) = delete;
  InputBridge& operator=(const InputBridge&) = delete;

  // Handles one event; returns what the front end itself should do.
  FrontAction Handle(const SDL_Event& event, const UiSpace& space, const Settings& settings);
  // Once a frame before the engine steps: axes from held keys and sticks.
  void Update(float dt, const Settings& settings);
  // Lets go of everything (focus lost).
  void ReleaseAll();

  // Where the pointer is held in window pixels, or (-1, -1).
  glm::vec2 heldPointer() const { return held_ ? pointer_ : glm::vec2(-1.0f); }

  // Pointer presses by window pixel, as a mouse click would make them (tests).
  void PointerDown(const glm::vec2& window, const UiSpace& space);
  void PointerUp(const glm::vec2& window, const UiSpace& space);
  void PointerMove(const glm::vec2& window, const UiSpace& space);
  // The back key: Escape pressed for one frame.
  void PressBack();

 private:
  void Key(SDL_Scancode code, bool down);
  bool GameKey(SDL_Scancode code, bool down);
  void Gamepad(const SDL_ControllerButtonEvent& e, bool down, FrontAction& action);
  void Attack(bool down);
  int FingerFor(SDL_FingerID id);

  InputFeed feed_;
  std::map<SDL_Scancode, bool> held_keys_;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
  enum class MouseRole { None, Widget, Touch, World } mouseRole_ = MouseRole::None;
  bool held_ = false;
  bool looking_ = false;
  glm::vec2 pointer_{0.0f};
  SDL_GameController* pad_ = nullptr;
  int attackHolds_ = 0;
  bool triggerHeld_ = false;
  bool releaseBack_ = false;
  bool backPressedThisFrame_ = false;  // released a frame after it was pressed
};

}  // namespace wildkin
