/*
 * Edits a line of text from the keyboard while focused and mirrors it into a text component and a
 * placeholder. New text, typed or set by code, passes through accept() before it is stored, and
 * show() then updates both. onUpdate() polls the keyboard only between activate() and
 * deactivate().
 */
#include "engine/ui/input_field.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

const EnumNames<InputContentType> kContentNames = {{"Standard", InputContentType::Standard},
                                                   {"IntegerNumber", InputContentType::IntegerNumber},
                                                   {"DecimalNumber", InputContentType::DecimalNumber},
                                                   {"Alphanumeric", InputContentType::Alphanumeric}};

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes).
std::size_t sequenceLength(unsigned char lead) {
  return lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}

void dropLastCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    // Continuation bytes have the form 10xxxxxx, so popping goes on until another kind of byte has
    // been removed: for C3 A9 it takes A9, then C3, and stops.
    if ((c & 0xc0) != 0x80) break;
  }
}

}  // namespace

void InputField::fields(Fields& f) {
  Selectable::fields(f);
  f("text", text_);
  f("characterLimit", characterLimit_);
  f("contentType", contentType_, kContentNames);
  f("readOnly", readOnly_);
  f("textComponent", textComponent_);
  f("placeholder", placeholder_);
  f("onValueChanged", onValueChanged.calls);
  f("onEndEdit", onEndEdit.calls);
}

// Filters text one UTF-8 sequence at a time, so the limit counts code points, not bytes, and
// rejected characters use none of it. IntegerNumber with limit 3 turns "1-2a34" into "123".
std::string InputField::accept(std::string_view in) const {
  std::string out;
  std::size_t count = 0;
  bool hasPoint = false;
  for (std::size_t i = 0; i < in.size();) {
    // The minimum keeps a sequence cut off at the end of the input from reaching past it.
    std::size_t len = std::min(sequenceLength(static_cast<unsigned char>(in[i])), in.size() - i);
    std::string_view ch = in.substr(i, len);
    i += len;
    char c = ch[0];
    bool ascii = len == 1 && static_cast<unsigned char>(c) < 0x80;
    if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)) continue;  // control characters
    bool digit = ascii && c >= '0' && c <= '9';
    bool ok = true;
    switch (contentType_) {
      case InputContentType::Standard: break;
      case InputContentType::IntegerNumber: ok = digit || (c == '-' && out.empty()); break;
      case InputContentType::DecimalNumber:
        // A minus counts only as the first accepted character and a point only once: "-1.5.2"
        // becomes "-1.52".
        ok = digit || (c == '-' && out.empty()) || (c == '.' && !hasPoint);
        hasPoint = hasPoint || (ok && c == '.');
        break;
      case InputContentType::Alphanumeric: ok = digit || (ascii && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))); break;
    }
    if (!ok) continue;
    if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) break;
    out.append(ch);
    ++count;
  }
  return out;
}

void InputField::setTextWithoutNotify(std::string_view text) {
  text_ = accept(text);
  show();
}

void InputField::setText(std::string_view text) {
  std::string old = text_;
  setTextWithoutNotify(text);
  if (text_ != old) onValueChanged.invoke(text_);
}

void InputField::activate() {
  if (!isActiveAndEnabled() || !isInteractable() || readOnly_) return;
  focused_ = true;
}

void InputField::deactivate() {
  if (!focused_) return;
  // Cleared before onEndEdit, so a handler that disables the field does not end the edit a second
  // time.
  focused_ = false;
  onEndEdit.invoke(text_);
}

void InputField::onDisable() {
  Selectable::onDisable();
  deactivate();
}

void InputField::show() {
  if (Text* t = textComponent_.get()) t->setText(text_);
  if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::onUpdate() {
  refreshLook();  // its own work below reads whether it is interactable
  if (!focused_) {
    // Repeated each frame, which also brings text loaded through fields() to the screen.
    show();
    return;
  }
  if (!isInteractable()) {
    deactivate();
    return;
  }
  Input* in = &Input::of(runtime());
  // Backspace and typed text are applied to a copy, so setText() filters the result as a whole and
  // onValueChanged runs at most once for both.
  std::string next = text_;
  if (in->keyDown(KeyCode::Backspace)) dropLastCodePoint(next);
  next += in->typedText();
  setText(next);
  // Checked after setText(), so onEndEdit includes characters typed in the same frame. Escape
  // keeps the text just as Return does.
  if (in->keyDown(KeyCode::Return) || in->keyDown(KeyCode::KeypadEnter) || in->keyDown(KeyCode::Escape)) deactivate();
}

}  // namespace engine
