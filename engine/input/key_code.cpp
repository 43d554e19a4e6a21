/*
 * Translates between key numbers, member names and lower-case game names. Two constant tables feed
 * it. kMembers serves keyName through an array indexed by number, keyFromMemberName through a
 * linear scan and keyMembers as a list; kGameNames serves keyFromName, which first settles
 * one-character names by their ASCII code. The derived tables are built on first use and then only
 * read, so calls can come in any order. A new key needs a row in kMembers, or it shows as a bare
 * number and cannot be found by member name.
 */
#include "engine/input/key_code.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using K = KeyCode;

// The views point at string literals, so they stay valid for the whole run. A key may have several
// rows in kGameNames: Return answers to both "return" and "enter".
struct NamedKey {
  KeyCode key;
  std::string_view name;
};

// Every member with its name, in ascending number order.
constexpr NamedKey kMembers[] = {
    {K::None, "None"}, {K::Backspace, "Backspace"}, {K::Tab, "Tab"}, {K::Clear, "Clear"},
    {K::Return, "Return"}, {K::Pause, "Pause"}, {K::Escape, "Escape"}, {K::Space, "Space"},
    {K::Exclaim, "Exclaim"}, {K::DoubleQuote, "DoubleQuote"}, {K::Hash, "Hash"}, {K::Dollar, "Dollar"},
    {K::Percent, "Percent"}, {K::Ampersand, "Ampersand"}, {K::Quote, "Quote"}, {K::LeftParen, "LeftParen"},
    {K::RightParen, "RightParen"}, {K::Asterisk, "Asterisk"}, {K::Plus, "Plus"}, {K::Comma, "Comma"},
    {K::Minus, "Minus"}, {K::Period, "Period"}, {K::Slash, "Slash"},
    {K::Digit0, "Digit0"}, {K::Digit1, "Digit1"}, {K::Digit2, "Digit2"}, {K::Digit3, "Digit3"},
    {K::Digit4, "Digit4"}, {K::Digit5, "Digit5"}, {K::Digit6, "Digit6"}, {K::Digit7, "Digit7"},
    {K::Digit8, "Digit8"}, {K::Digit9, "Digit9"},
    {K::Colon, "Colon"}, {K::Semicolon, "Semicolon"}, {K::Less, "Less"}, {K::Equals, "Equals"},
    {K::Greater, "Greater"}, {K::Question, "Question"}, {K::At, "At"},
    {K::LeftBracket, "LeftBracket"}, {K::Backslash, "Backslash"}, {K::RightBracket, "RightBracket"},
    {K::Caret, "Caret"}, {K::Underscore, "Underscore"}, {K::BackQuote, "BackQuote"},
    {K::A, "A"}, {K::B, "B"}, {K::C, "C"}, {K::D, "D"}, {K::E, "E"}, {K::F, "F"}, {K::G, "G"},
    {K::H, "H"}, {K::I, "I"}, {K::J, "J"}, {K::K, "K"}, {K::L, "L"}, {K::M, "M"}, {K::N, "N"},
    {K::O, "O"}, {K::P, "P"}, {K::Q, "Q"}, {K::R, "R"}, {K::S, "S"}, {K::T, "T"}, {K::U, "U"},
    {K::V, "V"}, {K::W, "W"}, {K::X, "X"}, {K::Y, "Y"}, {K::Z, "Z"},
    {K::LeftBrace, "LeftBrace"}, {K::Pipe, "Pipe"}, {K::RightBrace, "RightBrace"}, {K::Tilde, "Tilde"},
    {K::Delete, "Delete"},
    {K::Keypad0, "Keypad0"}, {K::Keypad1, "Keypad1"}, {K::Keypad2, "Keypad2"}, {K::Keypad3, "Keypad3"},
    {K::Keypad4, "Keypad4"}, {K::Keypad5, "Keypad5"}, {K::Keypad6, "Keypad6"}, {K::Keypad7, "Keypad7"},
    {K::Keypad8, "Keypad8"}, {K::Keypad9, "Keypad9"}, {K::KeypadPeriod, "KeypadPeriod"},
    {K::KeypadDivide, "KeypadDivide"}, {K::KeypadMultiply, "KeypadMultiply"},
    {K::KeypadMinus, "KeypadMinus"}, {K::KeypadPlus, "KeypadPlus"}, {K::KeypadEnter, "KeypadEnter"},
    {K::KeypadEquals, "KeypadEquals"},
    {K::UpArrow, "UpArrow"}, {K::DownArrow, "DownArrow"}, {K::RightArrow, "RightArrow"},
    {K::LeftArrow, "LeftArrow"}, {K::Insert, "Insert"}, {K::Home, "Home"}, {K::End, "End"},
    {K::PageUp, "PageUp"}, {K::PageDown, "PageDown"},
    {K::F1, "F1"}, {K::F2, "F2"}, {K::F3, "F3"}, {K::F4, "F4"}, {K::F5, "F5"}, {K::F6, "F6"},
    {K::F7, "F7"}, {K::F8, "F8"}, {K::F9, "F9"}, {K::F10, "F10"}, {K::F11, "F11"}, {K::F12, "F12"},
    {K::F13, "F13"}, {K::F14, "F14"}, {K::F15, "F15"},
    {K::NumLock, "NumLock"}, {K::CapsLock, "CapsLock"}, {K::ScrollLock, "ScrollLock"},
    {K::RightShift, "RightShift"}, {K::LeftShift, "LeftShift"}, {K::RightControl, "RightControl"},
    {K::LeftControl, "LeftControl"}, {K::RightAlt, "RightAlt"}, {K::LeftAlt, "LeftAlt"},
    {K::RightCommand, "RightCommand"}, {K::LeftCommand, "LeftCommand"},
    {K::Help, "Help"}, {K::Print, "Print"}, {K::SysReq, "SysReq"}, {K::Break, "Break"}, {K::Menu, "Menu"},
    {K::Mouse0, "Mouse0"}, {K::Mouse1, "Mouse1"}, {K::Mouse2, "Mouse2"}, {K::Mouse3, "Mouse3"},
    {K::Mouse4, "Mouse4"}, {K::Mouse5, "Mouse5"}, {K::Mouse6, "Mouse6"},
    {K::GamepadButton0, "GamepadButton0"}, {K::GamepadButton1, "GamepadButton1"},
    {K::GamepadButton2, "GamepadButton2"}, {K::GamepadButton3, "GamepadButton3"},
    {K::GamepadButton4, "GamepadButton4"}, {K::GamepadButton5, "GamepadButton5"},
    {K::GamepadButton6, "GamepadButton6"}, {K::GamepadButton7, "GamepadButton7"},
    {K::GamepadButton8, "GamepadButton8"}, {K::GamepadButton9, "GamepadButton9"},
    {K::GamepadButton10, "GamepadButton10"}, {K::GamepadButton11, "GamepadButton11"},
    {K::GamepadButton12, "GamepadButton12"}, {K::GamepadButton13, "GamepadButton13"},
    {K::GamepadButton14, "GamepadButton14"}, {K::GamepadButton15, "GamepadButton15"},
    {K::GamepadButton16, "GamepadButton16"}, {K::GamepadButton17, "GamepadButton17"},
    {K::GamepadButton18, "GamepadButton18"}, {K::GamepadButton19, "GamepadButton19"},
};

// Lower-case names that are not a single letter or digit.
constexpr NamedKey kGameNames[] = {
    {K::Space, "space"}, {K::Escape, "escape"}, {K::Return, "return"}, {K::Return, "enter"},
    {K::Backspace, "backspace"}, {K::Tab, "tab"}, {K::Delete, "delete"},
    {K::UpArrow, "up"}, {K::DownArrow, "down"}, {K::LeftArrow, "left"}, {K::RightArrow, "right"},
    {K::LeftShift, "left shift"}, {K::RightShift, "right shift"}, {K::LeftControl, "left ctrl"},
    {K::RightControl, "right ctrl"}, {K::LeftAlt, "left alt"}, {K::RightAlt, "right alt"},
    {K::CapsLock, "caps lock"}, {K::Insert, "insert"}, {K::Home, "home"}, {K::End, "end"},
    {K::PageUp, "page up"}, {K::PageDown, "page down"},
    {K::F1, "f1"}, {K::F2, "f2"}, {K::F3, "f3"}, {K::F4, "f4"}, {K::F5, "f5"}, {K::F6, "f6"},
    {K::F7, "f7"}, {K::F8, "f8"}, {K::F9, "f9"}, {K::F10, "f10"}, {K::F11, "f11"}, {K::F12, "f12"},
    {K::F13, "f13"}, {K::F14, "f14"}, {K::F15, "f15"},
    {K::Mouse0, "mouse 0"}, {K::Mouse1, "mouse 1"}, {K::Mouse2, "mouse 2"}, {K::Mouse3, "mouse 3"},
    {K::Mouse4, "mouse 4"}, {K::Mouse5, "mouse 5"}, {K::Mouse6, "mouse 6"},
    {K::Keypad0, "[0]"}, {K::Keypad1, "[1]"}, {K::Keypad2, "[2]"}, {K::Keypad3, "[3]"},
    {K::Keypad4, "[4]"}, {K::Keypad5, "[5]"}, {K::Keypad6, "[6]"}, {K::Keypad7, "[7]"},
    {K::Keypad8, "[8]"}, {K::Keypad9, "[9]"},
};

// Member name by number, built once from kMembers.
const std::array<std::string_view, kMaxKeyCode + 1>& memberTable() {
  // Filled on the first call and const afterwards. Slots whose number has no member, such as 1 to
  // 7, keep an empty view, which is how keyName and keyFromName recognise a gap.
  static const auto table = [] {
    std::array<std::string_view, kMaxKeyCode + 1> t{};
    // The index is not range-checked. The array has 350 slots and GamepadButton19 (330 + 19 = 349)
    // takes the last one, so a member with a higher number needs kMaxKeyCode raised along with it.
    for (const NamedKey& m : kMembers) t[static_cast<int>(m.key)] = m.name;
    return t;
  }();
  return table;
}

}  // namespace

// The range test comes before the lookup because a KeyCode can carry any int. Number 102 gives
// "F"; 200 is in range but its slot is empty, so it gives "200", as an out-of-range number gives
// its own digits.
std::string keyName(KeyCode key) {
  int n = static_cast<int>(key);
  if (n >= 0 && n <= kMaxKeyCode && !memberTable()[n].empty()) return std::string(memberTable()[n]);
  return std::to_string(n);
}

// The match is exact, so "F" is found and "f" is not. The digits keyName returns for a nameless
// number are not parsed back: "200" gives nullopt.
std::optional<KeyCode> keyFromMemberName(std::string_view memberName) {
  for (const NamedKey& m : kMembers)
    if (m.name == memberName) return m.key;
  // Distinct from a match on "None", which returns a filled optional holding KeyCode::None.
  return std::nullopt;
}

// The order is simply that of kMembers, so the ascending promise holds only while new rows go in
// at their numeric place. Callers share one vector, and a scan meets None first.
const std::vector<KeyCode>& keyMembers() {
  static const std::vector<KeyCode> members = [] {
    std::vector<KeyCode> all;
    for (const NamedKey& m : kMembers) all.push_back(m.key);
    return all;
  }();
  return members;
}

// Checks the range, not membership: 350 gives None, but 200 comes back as a KeyCode without a
// member, which keyName shows as "200".
KeyCode keyFromNumber(int number) {
  if (number < 0 || number > kMaxKeyCode) return KeyCode::None;
  return static_cast<KeyCode>(number);
}

// One-character names are settled in the first branch and never reach kGameNames, so a
// one-character row there would not be found. An empty name goes to the scan and matches nothing.
// Matching is case-sensitive: "Space" and "F" both give nullopt.
std::optional<KeyCode> keyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    // The cast relies on the enum using ASCII for these keys: 'w' is 119, the number of K::W, and
    // '1' is 49, the number of Digit1.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
    // Other printable ASCII keys are named by their character (",", "-", "/").
    if (c > ' ' && c < 127 && !(c >= 'A' && c <= 'Z') && !memberTable()[c].empty()) return static_cast<KeyCode>(c);
    // Capitals, control characters, bytes beyond ASCII and a lone space end here; the space bar is
    // asked for as "space".
    return std::nullopt;
  }
  for (const NamedKey& g : kGameNames)
    if (g.name == name) return g.key;
  return std::nullopt;
}

}  // namespace engine
