#pragma once
// Input field: one line of text typed on the keyboard.
//
// A press on the field gives it the keyboard focus (through the event system); while focused it
// takes the runtime's typed text, Backspace removes the last character, and Return or Escape ends
// the edit, as does a press elsewhere. Typed characters the content type does not allow, control
// characters and characters past the limit are dropped. The field shows its text on
// `textComponent` and shows `placeholder` only while empty.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/scene/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public UiSelectHandler {
 public:
  const std::string& text() const { return text_; }
  // Sets the text as typed: filtered by the content type and cut at the limit; runs
  // onValueChanged (string) when it changed.
  void setText(std::string_view text);
  void setTextWithoutNotify(std::string_view text);
  // Characters (code points) at most; 0: no limit.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit) { characterLimit_ = std::max(limit, 0); }
  InputContentType contentType() const { return contentType_; }
  void setContentType(InputContentType t) { contentType_ = t; }
  bool isFocused() const { return focused_; }
  void activate();
  // Ends the edit: onEndEdit (string) runs with the text.
  void deactivate();

  UiEvent onValueChanged;  // string
  UiEvent onEndEdit;       // string

  void fields(Fields& f) override;
  void onUpdate() override;
  void onDisable() override;
  void onUiSelect() override { activate(); }
  void onUiDeselect() override { deactivate(); }

 private:
  // `text` with what this field does not take removed, cut at the limit.
  std::string accept(std::string_view text) const;
  void show();

  std::string text_;
  int characterLimit_ = 0;
  InputContentType contentType_ = InputContentType::Standard;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
};

}  // namespace engine
