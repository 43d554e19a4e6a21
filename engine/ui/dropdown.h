#pragma once
// Dropdown: one choice out of a list of text options, shown in a caption.
//
// A click steps the choice to the next option, wrapping at the end; a click on the left third of
// the control steps back. This is the compact form of the control the settings screens need: the
// choice, its caption and the change event, with no list that pops open.
//
// `value` is the index of the chosen option, clamped to the options (0 while there are none).
// Setting it runs onValueChanged (int) when it changed; the caption follows at once. Changing the
// options does not redraw the caption: refreshShownValue() does (settings screens refill every
// list, then redraw once).
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {

class Dropdown : public Selectable {
 public:
  const std::vector<std::string>& options() const { return options_; }
  void clearOptions();
  void addOptions(const std::vector<std::string>& options);
  void addOption(std::string option) { options_.push_back(std::move(option)); }

  int value() const { return value_; }
  void setValue(int index);
  void setValueWithoutNotify(int index);
  // The chosen option's text, "" without options.
  std::string shownText() const;
  // Puts the chosen option's text in the caption.
  void refreshShownValue();
  Text* captionText() const { return captionText_.get(); }
  void setCaptionText(Text* text) { captionText_ = text; }

  UiEvent onValueChanged;  // int

  void fields(Fields& f) override;
  void onStart() override { refreshShownValue(); }
  void onUiClick(const UiPointerEvent& e) override;

 private:
  int clampIndex(int index) const;

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Text> captionText_;
};

}  // namespace engine
