#pragma once
// Key codes: every key, mouse button and game-pad button the game can read, by number and by name.
//
// The numbers are fixed for good: key-binding files store them (a line "Forward=119"), so a
// member keeps its number forever and new members take unused numbers. Printable keys use their
// ASCII code (lower-case letters), so 'f' is 102 and Space is 32.
//
// Two kinds of name:
//  - keyName(): the member name shown on key-binding labels ("F", "Space", "LeftShift"); a number
//    without a member shows as the number ("512").
//  - keyFromName(): the lower-case names game code asks for ("left shift", "up", "1", "space").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32,
  Exclaim = 33, DoubleQuote = 34, Hash = 35, Dollar = 36, Percent = 37, Ampersand = 38, Quote = 39,
  LeftParen = 40, RightParen = 41, Asterisk = 42, Plus = 43, Comma = 44, Minus = 45, Period = 46,
  Slash = 47,
  Digit0 = 48, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Colon = 58, Semicolon = 59, Less = 60, Equals = 61, Greater = 62, Question = 63, At = 64,
  LeftBracket = 91, Backslash = 92, RightBracket = 93, Caret = 94, Underscore = 95, BackQuote = 96,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LeftBrace = 123, Pipe = 124, RightBrace = 125, Tilde = 126, Delete = 127,
  Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadPeriod = 266, KeypadDivide = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
  KeypadEnter = 271, KeypadEquals = 272,
  UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  Insert = 277, Home = 278, End = 279, PageUp = 280, PageDown = 281,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15,
  NumLock = 300, CapsLock = 301, ScrollLock = 302,
  RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307,
  LeftAlt = 308, RightCommand = 309, LeftCommand = 310,
  Help = 315, Print = 316, SysReq = 317, Break = 318, Menu = 319,
  // Mouse buttons: 0 left, 1 right, 2 middle, then extra buttons.
  Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
  // Game-pad buttons 0..19 of any pad.
  GamepadButton0 = 330, GamepadButton1, GamepadButton2, GamepadButton3, GamepadButton4,
  GamepadButton5, GamepadButton6, GamepadButton7, GamepadButton8, GamepadButton9,
  GamepadButton10, GamepadButton11, GamepadButton12, GamepadButton13, GamepadButton14,
  GamepadButton15, GamepadButton16, GamepadButton17, GamepadButton18, GamepadButton19,
};

// Highest key number in use (tables sized by it).
inline constexpr int kMaxKeyCode = 349;

// Member name of a key ("F", "Digit1", "Mouse0"), or the decimal number when it has none.
std::string keyName(KeyCode key);
// The key with that member name (as keyName gives it), if any.
std::optional<KeyCode> keyFromMemberName(std::string_view memberName);
// Every member, None included, in ascending number order (key-capture screens scan them).
const std::vector<KeyCode>& keyMembers();
// The key of a number read from a file; numbers outside 0..kMaxKeyCode give None.
KeyCode keyFromNumber(int number);
// The key of a lower-case game name: "a".."z", "0".."9", "space", "escape", "return"/"enter",
// "backspace", "tab", "delete", "up", "down", "left", "right", "left shift", "right shift",
// "left ctrl", "right ctrl", "left alt", "right alt", "caps lock", "insert", "home", "end",
// "page up", "page down", "f1".."f15", "mouse 0".."mouse 6", "[0]".."[9]" (keypad). Unknown: none.
std::optional<KeyCode> keyFromName(std::string_view name);

}  // namespace engine
