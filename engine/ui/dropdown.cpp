/*
 * Keeps a chosen index within a list of text options and writes the chosen text into a caption.
 * Clicks go through setValue, which lets setValueWithoutNotify clamp and redraw, then compares old
 * and new index, so a request that clamps back to the current choice runs no event.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Dropdown::fields(Fields& f) {
  Selectable::fields(f);
  f("options", options_);
  f("value", value_);
  f("captionText", captionText_);
  f("onValueChanged", onValueChanged.calls);
}

int Dropdown::clampIndex(int index) const {
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::clearOptions() {
  options_.clear();
  value_ = 0;
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
}

void Dropdown::setValueWithoutNotify(int index) {
  value_ = clampIndex(index);
  refreshShownValue();
}

void Dropdown::setValue(int index) {
  int before = value_;
  setValueWithoutNotify(index);
  if (value_ != before) onValueChanged.invoke(value_);
}

std::string Dropdown::shownText() const {
  if (options_.empty()) return "";
  // Clamped again on reading, because a value loaded through fields() is stored as it came.
  return options_[static_cast<std::size_t>(clampIndex(value_))];
}

void Dropdown::refreshShownValue() {
  if (Text* t = captionText_.get()) t->setText(shownText());
}

void Dropdown::onUiClick(const UiPointerEvent& e) {
  if (!isActiveAndEnabled() || !isInteractable() || options_.empty()) return;
  int n = static_cast<int>(options_.size());
  // The left third of the control steps back, the rest forward.
  int step = 1;
  UiRect r;
  if (rectTransformOf(object()).screenRect(r) && e.position.x < r.x + r.width / 3) step = -1;
  // Adding n keeps the sum from going negative when stepping back from the first option: with 3
  // options, (0 - 1 + 3) % 3 gives 2.
  setValue((value_ + step + n) % n);
}

}  // namespace engine
