#pragma once
// Slider: a value between a minimum and a maximum, set by pressing or dragging along the slider.
//
// The value follows the pointer along the slider's own rect in its direction. The fill rect
// stretches from the start to the value and the handle rect sits at the value (both by their
// anchors, so they follow any slider size). Setting the value clamps it (and rounds it with
// whole numbers) and runs onValueChanged (float) when it changed.
#include "engine/scene/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public UiDragHandler {
 public:
  float value() const { return value_; }
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Sets both ends (either order) and re-clamps the value (notifying when it moved).
  void setRange(float a, float b);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool on);
  // Where the value sits between the ends, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float t);

  RectTransform* fillRect() const { return fillRect_.get(); }
  void setFillRect(RectTransform* r) { fillRect_ = r; showValue(); }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void setHandleRect(RectTransform* r) { handleRect_ = r; showValue(); }

  UiEvent onValueChanged;  // float

  void fields(Fields& f) override;
  void onStart() override;
  void onUiPointerDown(const UiPointerEvent& e) override;
  void onUiDrag(const UiPointerEvent& e) override;

 private:
  float clampValue(float v) const;
  void followPointer(Vec2 screenPoint);
  void showValue();

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_, handleRect_;
};

}  // namespace engine
