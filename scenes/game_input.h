#pragma once
// Key bindings of the keyboard-and-mouse game: named actions ("Forward", "Jump", ...) bound to key
// codes, kept in the text file "input.settings" in the data folder.
//
// GameInput (one per scene) holds the rows of the key-binding screen (`_input`, one InputComponent
// per action) and answers lookups by action name for the rest of the game through GameInput::Key().
// The bindings are read when the scene starts; they change in memory (a row's capture, the
// defaults button) and reach the file only through SaveSettings().
//
// The file: one line per row, in row order, "Forward=119" (the action, "=", the key number in
// decimal), '\n' line ends, written atomically. Reading is forgiving, since players edit it:
//  - a UTF-8 byte-order mark, '\r' line ends and spaces around the parts are ignored;
//  - a line without "=" is skipped (the rest still load); parts after the second are ignored;
//  - a line whose action no row has is ignored; an action listed twice: the later line wins;
//  - a value that is not a whole number sets the key to none (0);
//  - a number that names no key (negative, or above the highest code) is kept and shown as the
//    number, and reads as no key: it never indexes the key tables;
//  - an action the file does not list keeps the key it had.
// A missing file gives the defaults (nothing is written); an unreadable one is logged, left alone,
// and the defaults are used.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace engine {
class Text;
}

namespace game {

class InputComponent : public engine::Component {
 public:
  std::string _defaultKeyName;  // the action, e.g. "Forward": its name in the file and in lookups
  engine::KeyCode _defaultKeyCode = engine::KeyCode::None;
  engine::KeyCode keyCode = engine::KeyCode::None;  // the current key
  engine::Ref<engine::Text> _buttonText;            // shows the current key's name
  std::string tmpKey;                               // the label as it was when a capture began

  // The row's button: shows "Press Key" and takes the next key that goes down (see Capture).
  // Pressed again during a capture, the capture starts over and the label it restores stays the
  // one from before the first press.
  void ButtonSetKey();
  // Whether a capture is waiting for a key.
  bool capturing() const;
  // The label shows the current key's name.
  void ShowKey();

  void fields(engine::Fields& f) override;

 private:
  // Waits a frame, then each frame: Escape puts the label back and keeps the binding; otherwise
  // the highest-numbered key that went down this frame becomes the binding.
  engine::Routine Capture();
  engine::RoutineHandle capture_;
};

class GameInput : public engine::Component {
 public:
  static inline const char* kPressKey = "Press Key";

  std::vector<engine::Ref<InputComponent>> _input;
  std::string fileName = "input.settings";

  // The scene's GameInput (the last one created), or null when there is none.
  static GameInput* Key();

  // The key of the first row bound to `name`; None when no row has it.
  engine::KeyCode FindKey(std::string_view name) const;
  // Held, went down this frame, went up this frame; false for an unbound action.
  bool GetKey(std::string_view name) const;
  bool GetKeyDown(std::string_view name) const;
  bool GetKeyUp(std::string_view name) const;

  // Reads the file (see above), or the defaults when there is none.
  void LoadSettings();
  // Writes every row to the file, atomically. False (logged, the old file untouched) when the
  // file could not be written or there is no data folder.
  bool SaveSettings();
  // Every row back to its default key; the file is not touched.
  void DefaultSettings();
  // One line of the file: every row of its action takes its key.
  void SetKey(std::string_view line);
  // Data folder + "/" + fileName; "" when the game has no data folder.
  std::string Path() const;
  // The whole number in `text` (spaces around it allowed), or 0 when it is not one.
  static int GetInt(std::string_view text);

  void ButtonSave() { SaveSettings(); }
  void ButtonDefault() { DefaultSettings(); }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  static inline engine::Ref<GameInput> gameInput;
};

}  // namespace game
