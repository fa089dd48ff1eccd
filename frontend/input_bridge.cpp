/*
 * Turns SDL events into the game's own input: keys, buttons, axes, touches and pointer moves, all
 * passed on through feed_. Handle takes one event at a time and returns an action for what the
 * front end must do itself, such as quitting or opening the settings. Update is meant to run once
 * per frame and sends what depends on held state: movement, the pad's sticks and trigger, and the
 * end of a Back press. The two share held_keys_, which Key writes and Update reads. Attack is
 * counted across keyboard, pad and mouse, so its presses and releases must stay paired.
 */
#include "frontend/input_bridge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frontend/settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/input/key_code.h"
#include "platform/sdk/touch_input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"

namespace wildkin {
namespace {

constexpr float kMouseLook = 0.1f;  // axis units per pixel moved, at sensitivity 1
constexpr float kPadLook = 0.9f;    // axis units per frame at full stick

// Scancodes name key positions, not the letters printed on them. The offsets need KeyCode to
// number its letters, the digits 1 to 9 and the function keys in unbroken runs: scancode C is two
// past A, so it gives KeyCode::A plus 2. Zero has its own line because SDL places it after 9. Keys
// without a counterpart give None, which Key drops.
KeyCode KeyFor(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return KeyCode::Alpha0;
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  switch (code) {
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

InputField* FocusedField() {
  for (InputField* f : Engine::Current().FindObjectsOfType<InputField>())
    if (f->isFocused() && f->isActiveAndEnabled()) return f;
  return nullptr;
}

// Rescales what lies beyond the zone so that the output starts from 0 at its edge instead of
// jumping. With a zone of 0.2, a reading of -0.6 becomes -(0.4 / 0.8), or -0.5. The zone has to be
// below 1.
float DeadZone(float v, float zone) {
  const float a = std::abs(v);
  if (a <= zone) return 0.0f;
  return std::copysign((a - zone) / (1.0f - zone), v);
}

}  // namespace

// Names are tried in the order given, and the first shown, interactable button is clicked and ends
// the search. False means that none of them could be clicked.
bool ClickShownButton(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    for (Button* b : Engine::Current().FindObjectsOfType<Button>()) {
      if (b->gameObject().name() != name || !b->isActiveAndEnabled() || !b->interactable) continue;
      b->Click();
      return true;
    }
  }
  return false;
}

// The key stays down through the Update of this frame and is released by the next one, so the game
// has a whole frame in which to see it. The first Update only clears backPressedThisFrame_; the
// second finds it false and lets go.
void InputBridge::PressBack() {
  feed_.PressKey(KeyCode::Escape);
  releaseBack_ = true;
  backPressedThisFrame_ = true;
}

InputBridge::InputBridge() {
  // Pads can be asked for only once SDL's controller subsystem is running. The loop stops at the
  // first pad that opens.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
      if (SDL_IsGameController(i)) pad_ = SDL_GameControllerOpen(i);
  }
}

InputBridge::~InputBridge() {
  if (pad_) SDL_GameControllerClose(pad_);
}

// Clears the bridge's own records along with the feed. If held_keys_ kept its entries, Update
// would go on steering with keys that were let go elsewhere.
void InputBridge::ReleaseAll() {
  feed_.ReleaseAll();
  held_keys_.clear();
  fingers_.clear();
  held_ = false;
  looking_ = false;
  attackHolds_ = 0;
  mouseRole_ = MouseRole::None;
}

// Gives each SDL finger a small number for as long as it stays down. Handle erases the entry when
// the finger lifts, so the same SDL id coming back counts as a new touch.
int InputBridge::FingerFor(SDL_FingerID id) {
  auto [it, fresh] = fingers_.try_emplace(id, 0);
  if (fresh) it->second = nextFinger_++;
  return it->second;
}

void InputBridge::Attack(bool down) {
  // Several inputs can hold the attack at once. With J and the mouse both down the count is 2;
  // letting go of J leaves 1, and the attack goes on. The floor at zero absorbs a release that
  // arrives after ReleaseAll has reset the count.
  attackHolds_ = std::max(0, attackHolds_ + (down ? 1 : -1));
  // The game's attack key is A (held); movement never feeds A.
  if (attackHolds_ > 0) feed_.PressKey(KeyCode::A);
  else feed_.ReleaseKey(KeyCode::A);
}

// True means the key is dealt with here; false lets Key pass it on under its own key code as well.
bool InputBridge::GameKey(SDL_Scancode code, bool down) {
  switch (code) {
    case SDL_SCANCODE_W: case SDL_SCANCODE_A: case SDL_SCANCODE_S: case SDL_SCANCODE_D:
      return true;  // movement only; read as axes in Update
    case SDL_SCANCODE_J: case SDL_SCANCODE_LCTRL:
      Attack(down);
      return true;
    case SDL_SCANCODE_K:
      down ? feed_.PressButton("Fire2") : feed_.ReleaseButton("Fire2");
      return true;
    case SDL_SCANCODE_SPACE:
      if (down) feed_.PressButton("Jump"); else feed_.ReleaseButton("Jump");
      feed_.SetAxis("Jump", down ? 1.0f : 0.0f);
      break;  // also the Space key itself
    case SDL_SCANCODE_E:
      // Acts on the press alone, but the release is consumed too, so the game sees neither as a
      // plain key.
      if (down) ClickShownButton({"EatBtn", "Eat"});
      return true;
    case SDL_SCANCODE_F:
      if (down) ClickShownButton({"DrinkBtn", "Drink"});
      return true;
    default: break;
  }
  return false;
}

void InputBridge::Key(SDL_Scancode code, bool down) {
  // Recorded before GameKey can return early, because W, A, S and D reach the game only through
  // this map.
  held_keys_[code] = down;
  if (GameKey(code, down)) return;
  const KeyCode key = KeyFor(code);
  if (key == KeyCode::None) return;
  down ? feed_.PressKey(key) : feed_.ReleaseKey(key);
}

// Presses and releases go to the feed as they come; `action` is changed only by a press of B or
// Start.
void InputBridge::Gamepad(const SDL_ControllerButtonEvent& e, bool down, FrontAction& action) {
  switch (e.button) {
    case SDL_CONTROLLER_BUTTON_A:
      down ? feed_.PressButton("Jump") : feed_.ReleaseButton("Jump");
      feed_.SetAxis("Jump", down ? 1.0f : 0.0f);
      break;
    // Shares the hold count with the keyboard and the mouse.
    case SDL_CONTROLLER_BUTTON_X: Attack(down); break;
    case SDL_CONTROLLER_BUTTON_Y: down ? feed_.PressButton("Fire2") : feed_.ReleaseButton("Fire2"); break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: down ? feed_.PressKey(KeyCode::Alpha1) : feed_.ReleaseKey(KeyCode::Alpha1); break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: down ? feed_.PressKey(KeyCode::Alpha2) : feed_.ReleaseKey(KeyCode::Alpha2); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: down ? feed_.PressKey(KeyCode::Alpha3) : feed_.ReleaseKey(KeyCode::Alpha3); break;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: down ? feed_.PressKey(KeyCode::R) : feed_.ReleaseKey(KeyCode::R); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: if (down) ClickShownButton({"EatBtn", "Eat"}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: if (down) ClickShownButton({"DrinkBtn", "Drink"}); break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      if (down) action = FrontAction::Back;
      break;
    default: break;
  }
}

// What lies under the pointer at the press decides its role until the release: a widget first,
// then an on-screen touch control, then the world. A drag that leaves a widget therefore still
// ends as a widget press.
void InputBridge::PointerDown(const glm::vec2& window, const UiSpace& space) {
  const glm::vec2 p = space.ToScreen(window);
  pointer_ = window;
  held_ = true;
  feed_.MovePointer(p);
  if (EventSystem::RaycastWidget(p)) {
    mouseRole_ = MouseRole::Widget;
    feed_.PressMouseButton(0);
  } else if (TouchControl::Owner(p)) {
    mouseRole_ = MouseRole::Touch;
    // The mouse plays a finger here, so no mouse button is pressed and no attack starts.
    feed_.BeginTouch(kMouseFinger, p);
  } else {
    mouseRole_ = MouseRole::World;
    feed_.PressMouseButton(0);
    Attack(true);
  }
}

void InputBridge::PointerMove(const glm::vec2& window, const UiSpace& space) {
  // Kept in window coordinates, while the feed gets the converted point.
  pointer_ = window;
  const glm::vec2 p = space.ToScreen(window);
  feed_.MovePointer(p);
  if (mouseRole_ == MouseRole::Touch) feed_.MoveTouch(kMouseFinger, p);
}

void InputBridge::PointerUp(const glm::vec2& window, const UiSpace& space) {
  const glm::vec2 p = space.ToScreen(window);
  feed_.MovePointer(p);
  // Undoes just what PointerDown began for this role. The world role ends its attack and then
  // falls through to release the mouse button it shares with the widget role.
  switch (mouseRole_) {
    case MouseRole::Touch: feed_.EndTouch(kMouseFinger); break;
    case MouseRole::World: Attack(false); [[fallthrough]];
    case MouseRole::Widget: feed_.ReleaseMouseButton(0); break;
    case MouseRole::None: break;
  }
  mouseRole_ = MouseRole::None;
  held_ = false;
}

FrontAction InputBridge::Handle(const SDL_Event& e, const UiSpace& space, const Settings& settings) {
  FrontAction action = FrontAction::None;
  switch (e.type) {
    case SDL_QUIT: return FrontAction::Quit;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Held keys repeat their down event. Attack would count each repeat as another hold, and a
      // single release would then not end it.
      if (e.key.repeat) return action;
      // Only presses are kept from the game while a field has the focus. Releases go on below, so
      // a key held since before the focus is still let go.
      if (InputField* field = FocusedField(); field && down) {
        if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
          // Removes one whole character, not one byte. For é, stored as C3 A9, the loop drops the
          // continuation byte A9 and the pop after it drops the lead byte C3. Empty text stays
          // empty.
          std::string t = field->text();
          while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();  // UTF-8 tail
          if (!t.empty()) t.pop_back();
          field->SetText(t);
          return action;
        }
        // Either key ends the typing without reaching the game or the front end's own shortcuts.
        if (e.key.keysym.scancode == SDL_SCANCODE_RETURN || e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
          field->DeactivateInputField();
          return action;
        }
        return action;  // typed keys arrive as text
      }
      // These keys belong to the front end. Their releases return here as well, so neither
      // held_keys_ nor the feed hears of them.
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_F1: return down ? FrontAction::ToggleInspector : action;
        case SDL_SCANCODE_F3: return down ? FrontAction::ToggleFrameTimes : action;
        case SDL_SCANCODE_H: return down ? FrontAction::ToggleHelp : action;
        case SDL_SCANCODE_O: return down ? FrontAction::ToggleSettings : action;
        case SDL_SCANCODE_F11: return down ? FrontAction::ToggleFullscreen : action;
        case SDL_SCANCODE_ESCAPE:
          return down ? FrontAction::Back : action;
        default: break;
      }
      Key(e.key.keysym.scancode, down);
      return action;
    }
    case SDL_TEXTINPUT:
      // Text arrives already composed by the system, so keyboard layouts and accents work here,
      // unlike with raw scancodes. Without a focused field it is dropped.
      if (InputField* field = FocusedField()) field->SetText(field->text() + e.text.text);
      return action;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return action;  // the finger events carry it
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const glm::vec2 window(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) {
        down ? PointerDown(window, space) : PointerUp(window, space);
      } else if (e.button.button == SDL_BUTTON_RIGHT) {
        looking_ = down;  // hold the right button to look around
      }
      return action;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return action;
      PointerMove(glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), space);
      if (looking_ || TouchInputLayer::cursorLocked()) {
        // At sensitivity 1, moving 30 pixels to the right adds 3 to Mouse X. SDL's y grows
        // downwards, so it is negated to make upward movement positive before invertLook may flip
        // it.
        const float k = kMouseLook * settings.lookSensitivity;
        feed_.AddAxisDelta("Mouse X", static_cast<float>(e.motion.xrel) * k);
        feed_.AddAxisDelta("Mouse Y", static_cast<float>(-e.motion.yrel) * k * (settings.invertLook ? -1.0f : 1.0f));
      }
      return action;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL reports finger positions as fractions of the window, so they are scaled to pixels
      // before the same conversion the mouse goes through.
      const glm::vec2 window(e.tfinger.x * static_cast<float>(space.windowWidth), e.tfinger.y * static_cast<float>(space.windowHeight));
      const glm::vec2 p = space.ToScreen(window);
      const int finger = FingerFor(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) feed_.BeginTouch(finger, p);
      else if (e.type == SDL_FINGERMOTION) feed_.MoveTouch(finger, p);
      else {
        feed_.EndTouch(finger);
        fingers_.erase(e.tfinger.fingerId);
      }
      return action;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here `which` is a device index, as SDL_GameControllerOpen expects. In the removal event
      // below it is an instance id, hence the different comparison. A second pad is ignored while
      // one is open.
      if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
      return action;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        feed_.ReleaseAll();
      }
      return action;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Gamepad(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, action);
      return action;
    default: return action;
  }
}

void InputBridge::Update(float dt, const Settings& settings) {
  (void)dt;
  if (releaseBack_ && !backPressedThisFrame_) {
    feed_.ReleaseKey(KeyCode::Escape);
    releaseBack_ = false;
  }
  backPressedThisFrame_ = false;
  auto held = [&](SDL_Scancode a, SDL_Scancode b) {
    // Looks up without inserting: a key never pressed has no entry and reads as up.
    auto f = [&](SDL_Scancode c) { auto it = held_keys_.find(c); return it != held_keys_.end() && it->second; };
    return f(a) || f(b);
  };
  // Opposite directions cancel out, and two keys for the same direction count once.
  float h = (held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f) - (held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT) ? 1.0f : 0.0f);
  float v = (held(SDL_SCANCODE_W, SDL_SCANCODE_UP) ? 1.0f : 0.0f) - (held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN) ? 1.0f : 0.0f);
  if (pad_) {
    // Stick readings reach 32767 at full tilt, so this brings them to about -1 to 1 before the
    // dead zone is applied.
    auto axis = [&](SDL_GameControllerAxis a) { return DeadZone(SDL_GameControllerGetAxis(pad_, a) / 32767.0f, settings.deadZone); };
    h += axis(SDL_CONTROLLER_AXIS_LEFTX);
    // SDL's stick y is negative when pushed up, so it is subtracted to make up mean forward, as W
    // does.
    v -= axis(SDL_CONTROLLER_AXIS_LEFTY);
    const float lx = axis(SDL_CONTROLLER_AXIS_RIGHTX), ly = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    if (lx != 0.0f) feed_.AddAxisDelta("Mouse X", lx * kPadLook * settings.lookSensitivity);
    if (ly != 0.0f) feed_.AddAxisDelta("Mouse Y", -ly * kPadLook * settings.lookSensitivity * (settings.invertLook ? -1.0f : 1.0f));
    const bool trigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 0.5f;
    // Sends a key event only when the trigger crosses the halfway point, not on every frame it is
    // held.
    if (trigger != triggerHeld_) trigger ? feed_.PressKey(KeyCode::Alpha3) : feed_.ReleaseKey(KeyCode::Alpha3);
    triggerHeld_ = trigger;
  }
  // Keyboard and stick add up, so D with the stick at 0.5 makes 1.5 and is cut to 1. Both axes are
  // set every frame, zeros included, which is what stops the movement once everything is let go.
  feed_.SetAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
  feed_.SetAxis("Vertical", std::clamp(v, -1.0f, 1.0f));
  // Typing goes to a focused field only.
  if (FocusedField()) {
    // SDL delivers text events only while text input is on. Asking for its state first means it is
    // switched only when the focus changes, not every frame.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  } else if (SDL_IsTextInputActive()) {
    SDL_StopTextInput();
  }
}

}  // namespace wildkin
