#pragma once
// Keys and mouse buttons as the game names them, with their text names for
// scenario scripts and key bindings ("Space", "A", "Mouse0").

#include <optional>
#include <string_view>

namespace wildkin {

// X-list so the enum and the name table cannot drift apart.
#define WILDKIN_KEY_CODES(X)                                                                                   \
  X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End) X(PageUp)       \
  X(PageDown) X(UpArrow) X(DownArrow) X(RightArrow) X(LeftArrow)                                               \
  X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)          \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) X(U)     \
  X(V) X(W) X(X) X(Y) X(Z)                                                                                     \
  X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8)          \
  X(Keypad9) X(KeypadEnter) X(KeypadPlus) X(KeypadMinus)                                                       \
  X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                                   \
  X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Semicolon) X(Quote) X(BackQuote) X(Comma) X(Period)      \
  X(Slash) X(Backslash)                                                                                        \
  X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt) X(CapsLock)                 \
  X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)

// Escape doubles as the phone's back button.
enum class KeyCode : int {
#define WILDKIN_KEY_ENUM(name) name,
  WILDKIN_KEY_CODES(WILDKIN_KEY_ENUM)
#undef WILDKIN_KEY_ENUM
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse6) + 1;
inline constexpr int kMouseButtonCount = 7;

constexpr KeyCode MouseButtonKey(int button) {
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

std::string_view KeyCodeName(KeyCode key);
// Exact, case-sensitive name as in the enum; nullopt for anything else.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace wildkin
