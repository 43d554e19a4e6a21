/*
 * Keeps one key per named action in rows, loads and saves them as text lines, and answers whether
 * an action's key is held, pressed or released. onCreate registers the object that Key() returns;
 * onStart then loads the file, each line passing through SetKey to the rows and their labels. A
 * capture on a row changes the same keyCode that lookups read, so a new binding counts at once.
 */
#include "scenes/game_input.h"

#include <charconv>

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/platform/files.h"
#include "engine/platform/persistence.h"
#include "engine/scene/log.h"
#include "engine/ui/text.h"
#include "scenes/key_code_field.h"

namespace game {
namespace {

using engine::KeyCode;

// The result is a view into the caller's text, so it is valid only as long as that text. Input of
// nothing but white space gives an empty view.
std::string_view trim(std::string_view s) {
  const char* space = " \t\r\n\v\f";
  auto first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  auto last = s.find_last_not_of(space);
  return s.substr(first, last - first + 1);
}

// The key a binding reads through: numbers that name no key read as none.
KeyCode readable(KeyCode key) { return engine::keyFromNumber(static_cast<int>(key)); }

// Files larger than this are not bindings files.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

}  // namespace

// ---------------------------------------------------------------- InputComponent

void InputComponent::fields(engine::Fields& f) {
  f("_defaultKeyName", _defaultKeyName);
  f("_defaultKeyCode", _defaultKeyCode, keyCodeNames());
  f("keyCode", keyCode, keyCodeNames());
  f("_buttonText", _buttonText);
}

void InputComponent::ShowKey() {
  if (engine::Text* t = _buttonText.get()) t->setText(engine::keyName(keyCode));
}

bool InputComponent::capturing() const { return capture_.isRunning(); }

void InputComponent::ButtonSetKey() {
  if (capture_.isRunning()) {
    // A second press while waiting: start over, keeping the label from before the first one.
    stopRoutine(capture_);
  } else {
    // Saved only when no capture is running; during one the label already reads "Press Key", and
    // Escape would then restore that instead of the key name.
    tmpKey = _buttonText ? _buttonText->text() : engine::keyName(keyCode);
  }
  if (engine::Text* t = _buttonText.get()) t->setText(GameInput::kPressKey);
  capture_ = startRoutine(Capture());
}

engine::Routine InputComponent::Capture() {
  // Skips the current frame, so a key-down that belongs to the press on the row's button is not
  // taken as the new key.
  co_await engine::wait::nextFrame();
  for (;;) {
    const engine::Input& in = engine::Input::current();
    // Tested before the key scan, so Escape always cancels and cannot be bound here.
    if (in.keyDown(KeyCode::Escape)) {
      if (engine::Text* t = _buttonText.get()) t->setText(tmpKey);
      co_return;
    }
    bool taken = false;
    // keyMembers runs in ascending number order and the loop has no break, so each later match
    // overwrites the one before.
    for (KeyCode k : engine::keyMembers()) {
      if (k != KeyCode::None && in.keyDown(k)) {
        keyCode = k;  // several in one frame: the highest number wins
        taken = true;
      }
    }
    if (taken) {
      ShowKey();
      co_return;
    }
    co_await engine::wait::nextFrame();
  }
}

// ---------------------------------------------------------------- GameInput

void GameInput::fields(engine::Fields& f) {
  f("_input", _input);
  f("fileName", fileName);
}

GameInput* GameInput::Key() { return gameInput.get(); }

void GameInput::onCreate() { gameInput = this; }

void GameInput::onStart() {
  // Loads through the registered instance, not this object: if two exist, both calls fill the rows
  // of the one created last.
  if (GameInput* instance = Key()) instance->LoadSettings();
}

void GameInput::onDestroy() {
  // Clears the registration only if it is still this object's, so destroying an older instance
  // does not unregister a newer one.
  if (gameInput.get() == this) gameInput = nullptr;
}

std::string GameInput::Path() const {
  const auto& folder = engine::persistence().folder();
  if (folder.empty()) return "";
  return folder.string() + "/" + fileName;
}

int GameInput::GetInt(std::string_view text) {
  text = trim(text);
  // from_chars accepts a minus sign but no plus, so a leading plus is removed first: " +119"
  // becomes 119.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12x" stops at the x and gives 0. A number too large for an
  // int sets ec and gives 0 as well.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

KeyCode GameInput::FindKey(std::string_view name) const {
  for (const auto& row : _input)
    if (row && row->_defaultKeyName == name) return row->keyCode;
  return KeyCode::None;
}

// FindKey may return a stored number that names no key, so all three lookups pass it through
// readable before asking the input.
bool GameInput::GetKey(std::string_view name) const { return engine::Input::current().key(readable(FindKey(name))); }
bool GameInput::GetKeyDown(std::string_view name) const { return engine::Input::current().keyDown(readable(FindKey(name))); }
bool GameInput::GetKeyUp(std::string_view name) const { return engine::Input::current().keyUp(readable(FindKey(name))); }

void GameInput::SetKey(std::string_view line) {
  auto eq = line.find('=');
  if (eq == std::string_view::npos) {
    if (!trim(line).empty()) engine::log::warn("Key bindings: the line \"{}\" has no \"=\" and is skipped", line);
    return;
  }
  std::string_view name = trim(line.substr(0, eq));
  std::string_view rest = line.substr(eq + 1);
  // Cuts at a second "=": for "Jump=32=x" the rest is "32=x" and the value "32". Without one, find
  // returns npos and substr keeps everything.
  std::string_view value = rest.substr(0, rest.find('='));
  KeyCode key = static_cast<KeyCode>(GetInt(value));
  // No break after a match: rows sharing an action name all get the key, although FindKey reads
  // only the first of them.
  for (const auto& row : _input) {
    if (!row || row->_defaultKeyName != name) continue;
    row->keyCode = key;
    row->ShowKey();
  }
}

void GameInput::DefaultSettings() {
  for (const auto& row : _input) {
    if (!row) continue;
    row->keyCode = row->_defaultKeyCode;
    row->ShowKey();
  }
}

void GameInput::LoadSettings() {
  std::string path = Path();
  if (path.empty()) {
    engine::log::warn("Key bindings: no data folder, the default keys are used");
    DefaultSettings();
    return;
  }
  engine::ReadResult file = engine::readFile(path, kMaxFileBytes);
  if (file.status == engine::ReadStatus::Missing) {
    DefaultSettings();
    return;
  }
  if (!file.ok()) {
    engine::log::error("Key bindings: {} cannot be read ({}); the default keys are used", path, file.error);
    DefaultSettings();
    return;
  }
  // A view into file.bytes, so file has to stay alive until the loop ends.
  std::string_view text = file.bytes;
  // Left in place, the mark would become part of the first line's action name, and no row would
  // match it.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty()) {
    auto end = text.find('\n');
    SetKey(text.substr(0, end));
    // A last line without a line end has been handled by now. When the file does end in one, the
    // text becomes empty and the loop condition stops it.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool GameInput::SaveSettings() {
  std::string path = Path();
  std::string description = object().name() + " (GameInput)";
  if (path.empty()) {
    engine::log::error("{} Save failed: the game has no data folder", description);
    return false;
  }
  // The full content is built in memory first, so the file is written in a single call.
  std::string bytes;
  for (const auto& row : _input)
    if (row) bytes += row->_defaultKeyName + "=" + std::to_string(static_cast<int>(row->keyCode)) + "\n";
  std::string error;
  if (!engine::writeFileAtomic(path, bytes, &error)) {
    engine::log::error("{} Save failed: {}: {}", description, path, error);
    return false;
  }
  engine::log::info("{} Save ...: {}", description, path);
  return true;
}

}  // namespace game
