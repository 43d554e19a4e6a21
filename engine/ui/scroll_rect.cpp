/*
 * Scrolls a content rect under a viewport by drag, wheel and leftover glide. Those three routes
 * end in moveContent, which shifts the content, applies the correction from clampOffset and
 * reports whether anything changed. onUiDrag records the velocity that onUpdate spends once
 * dragging_ is cleared. Positions are measured in screen space and turned into anchored positions
 * by screenDeltaInParent; setNormalizedPosition does the same without going through moveContent.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

const EnumNames<ScrollMovement> kMovementNames = {{"Unrestricted", ScrollMovement::Unrestricted},
                                                  {"Clamped", ScrollMovement::Clamped}};

UiRect screenBox(const RectTransform& rt) {
  UiRect r;
  rt.screenRect(r);
  return r;
}

// With a view at 0 of size 100 and content at -50 of size 300, room is 200 and the result is 50 /
// 200 = 0.25. Content that fits has no room, and returning 0 also avoids dividing by zero.
float axisPosition(float viewMin, float viewSize, float contentMin, float contentSize) {
  float room = contentSize - viewSize;
  return room > 0 ? clamp01((viewMin - contentMin) / room) : 0;
}

}  // namespace

void ScrollRect::fields(Fields& f) {
  f("content", content_);
  f("viewport", viewport_);
  f("horizontal", horizontal_);
  f("vertical", vertical_);
  f("movementType", movement_, kMovementNames);
  f("inertia", inertia_);
  f("decelerationRate", decelerationRate_);
  f("scrollSensitivity", scrollSensitivity_);
  f("onValueChanged", onValueChanged.calls);
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return &rectTransformOf(object());
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content_.get();
  if (!c) return {};
  UiRect view = screenBox(*viewport()), box = screenBox(*c);
  return {axisPosition(view.x, view.width, box.x, box.width), axisPosition(view.y, view.height, box.y, box.height)};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
  RectTransform* c = content_.get();
  if (!c) return;
  UiRect view = screenBox(*viewport()), box = screenBox(*c);
  // Inverse of axisPosition: 0.25 with 200 pixels of room puts the content's low edge 50 pixels
  // before the view's.
  Vec2 want{view.x - clamp01(n.x) * std::max(0.0f, box.width - view.width),
            view.y - clamp01(n.y) * std::max(0.0f, box.height - view.height)};
  Vec2 shift{horizontal_ ? want.x - box.x : 0, vertical_ ? want.y - box.y : 0};
  if (shift.sqrLength() > 0) {
    c->setAnchoredPosition(c->anchoredPosition() + screenDeltaInParent(*c, shift));
    onValueChanged.invoke();
  }
}

Vec2 ScrollRect::clampOffset() const {
  RectTransform* c = content_.get();
  if (!c || movement_ != ScrollMovement::Clamped) return {};
  UiRect view = screenBox(*viewport()), box = screenBox(*c);
  Vec2 off{};
  // Larger content may start anywhere from view.x minus the excess up to view.x: 300 wide in a
  // view of 100 at 0 allows -200 to 0, so a box at 30 yields -30.
  if (box.width <= view.width) off.x = view.x - box.x;
  else off.x = clamp(box.x, view.x - (box.width - view.width), view.x) - box.x;
  float viewTop = view.y + view.height, boxTop = box.y + box.height;
  if (box.height <= view.height) off.y = viewTop - boxTop;
  else off.y = clamp(box.y, view.y - (box.height - view.height), view.y) - box.y;
  return off;
}

bool ScrollRect::moveContent(Vec2 screenDelta) {
  RectTransform* c = content_.get();
  if (!c) return false;
  Vec2 d{horizontal_ ? screenDelta.x : 0, vertical_ ? screenDelta.y : 0};
  Vec2 before = c->anchoredPosition();
  c->setAnchoredPosition(before + screenDeltaInParent(*c, d));
  // clampOffset measures the content where it now stands, so the move must be applied first.
  Vec2 back = clampOffset();
  if (back.sqrLength() > 0) c->setAnchoredPosition(c->anchoredPosition() + screenDeltaInParent(*c, back));
  // Compared after the correction, so pushing against an edge counts as no movement and runs no
  // listeners.
  bool moved = c->anchoredPosition() != before;
  if (moved) onValueChanged.invoke();
  return moved;
}

void ScrollRect::onUiBeginDrag(const UiPointerEvent&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::onUiDrag(const UiPointerEvent& e) {
  if (!isActiveAndEnabled()) return;
  moveContent(e.delta);
  float dt = runtime().time().unscaledDelta();
  if (dt > 0) velocity_ = e.delta / dt;
}

void ScrollRect::onUiScroll(Vec2 wheel) {
  // Wheel up shows what is above: the content moves down.
  moveContent({-wheel.x * scrollSensitivity_, -wheel.y * scrollSensitivity_});
}

void ScrollRect::onUpdate() {
  if (dragging_) return;
  float dt = runtime().time().unscaledDelta();
  if (!inertia_ || dt <= 0 || velocity_.sqrLength() < 1) {
    velocity_ = {};
    return;
  }
  // Stopped by an edge, the glide ends here.
  if (!moveContent(velocity_ * dt)) velocity_ = {};
  // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, 500 pixels per
  // second drops to 67.5 after one second, however many frames that took.
  velocity_ = velocity_ * std::pow(clamp01(decelerationRate_), dt);
}

}  // namespace engine
