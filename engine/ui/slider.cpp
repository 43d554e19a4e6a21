/*
 * Turns pointer positions into a value and the value into anchors. followPointer projects the
 * pointer onto the slider's edge and hands a 0..1 share to setNormalizedValue, which goes through
 * setValue, clampValue and showValue before listeners run. Range and whole-number changes take the
 * same setValue route, while onStart settles the loaded fields without notifying.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

const EnumNames<SliderDirection> kDirectionNames = {{"LeftToRight", SliderDirection::LeftToRight},
                                                    {"RightToLeft", SliderDirection::RightToLeft},
                                                    {"BottomToTop", SliderDirection::BottomToTop},
                                                    {"TopToBottom", SliderDirection::TopToBottom}};

bool vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::fields(Fields& f) {
  Selectable::fields(f);
  f("minValue", minValue_);
  f("maxValue", maxValue_);
  f("wholeNumbers", wholeNumbers_);
  f("value", value_);
  f("direction", direction_, kDirectionNames);
  f("fillRect", fillRect_);
  f("handleRect", handleRect_);
  f("onValueChanged", onValueChanged.calls);
}

void Slider::onStart() {
  if (minValue_ > maxValue_) std::swap(minValue_, maxValue_);
  value_ = clampValue(value_);
  showValue();
}

// The ends are ordered here as well because loaded fields may be reversed until onStart swaps
// them. NaN and both infinities become the low end, since clamping could not sort out a NaN.
float Slider::clampValue(float v) const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  if (!std::isfinite(v)) v = lo;
  v = clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
  value_ = clampValue(v);
  showValue();
}

void Slider::setValue(float v) {
  float old = value_;
  setValueWithoutNotify(v);
  if (value_ != old) onValueChanged.invoke(value_);
}

void Slider::setRange(float a, float b) {
  minValue_ = std::min(a, b);
  maxValue_ = std::max(a, b);
  // The bar is redrawn even when the value stays: 0.5 moves from the middle to a quarter when 0..1
  // becomes 0..2, with no notification.
  setValue(value_);
}

void Slider::setWholeNumbers(bool on) {
  wholeNumbers_ = on;
  setValue(value_);
}

float Slider::normalizedValue() const {
  float span = maxValue_ - minValue_;
  // Equal ends would divide by zero, so they count as the start.
  return span == 0 ? 0 : clamp01((value_ - minValue_) / span);
}

void Slider::setNormalizedValue(float t) { setValue(minValue_ + (maxValue_ - minValue_) * clamp01(t)); }

// Only the anchors along the slide axis change; the cross axis keeps its layout. For a share of
// 0.3 running right to left, the fill spans 0.7 to 1 and the handle sits at 0.7.
void Slider::showValue() {
  float t = normalizedValue();
  int axis = vertical(direction_) ? 1 : 0;
  bool back = reversed(direction_);
  if (RectTransform* fill = fillRect_.get()) {
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    (axis ? lo.y : lo.x) = back ? 1 - t : 0;
    (axis ? hi.y : hi.x) = back ? 1 : t;
    fill->setAnchorMin(lo);
    fill->setAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    float at = back ? 1 - t : t;
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    (axis ? lo.y : lo.x) = at;
    (axis ? hi.y : hi.x) = at;
    handle->setAnchorMin(lo);
    handle->setAnchorMax(hi);
  }
}

void Slider::followPointer(Vec2 p) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  std::array<Vec2, 4> q;
  if (!rectTransformOf(object()).screenCorners(q)) return;
  // Along the bottom edge (left to right) or the left edge (bottom to top) on the screen.
  Vec2 origin = q[0], end = vertical(direction_) ? q[1] : q[3];
  Vec2 axis = end - origin;
  float lengthSq = axis.sqrLength();
  if (lengthSq <= 0) return;
  Vec2 d = p - origin;
  // Projection onto the edge, so sideways distance is ignored and a rotated slider still works.
  // With an edge from (100, 50) to (300, 50) and the pointer at (150, 80), this is 50 * 200 /
  // 40000 = 0.25.
  float t = clamp01((d.x * axis.x + d.y * axis.y) / lengthSq);
  setNormalizedValue(reversed(direction_) ? 1 - t : t);
}

void Slider::onUiPointerDown(const UiPointerEvent& e) {
  // The base call updates the pressed look before the value jumps to the pointer.
  Selectable::onUiPointerDown(e);
  followPointer(e.position);
}

void Slider::onUiDrag(const UiPointerEvent& e) { followPointer(e.position); }

}  // namespace engine
