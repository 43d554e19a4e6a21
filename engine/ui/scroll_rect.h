#pragma once
// Scroll rect: a content rect dragged (or wheeled) within a viewport, with inertia.
//
// Dragging moves `content` by the pointer's movement on the enabled axes; clamped scrolling keeps
// the content covering the viewport (content smaller than the viewport sits at its top-left).
// After a drag the content glides on, slowing by `decelerationRate` per second. Animation uses
// real time, so it runs while the game is paused. Meant for overlay canvases.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_methods.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Clamped };

class ScrollRect : public Component, public UiDragHandler, public UiScrollHandler {
 public:
  RectTransform* content() const { return content_.get(); }
  void setContent(RectTransform* c) { content_ = c; }
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on) { vertical_ = on; }
  bool inertia() const { return inertia_; }
  void setInertia(bool on) { inertia_ = on; }
  // The visible area: the viewport field, or this object's rect.
  RectTransform* viewport() const;

  // 0..1 on each axis: x 0 shows the content's left end, y 0 its bottom end.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 position);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }

  UiEvent onValueChanged;  // whenever the content moved

  void fields(Fields& f) override;
  void onUpdate() override;
  void onUiBeginDrag(const UiPointerEvent&) override;
  void onUiDrag(const UiPointerEvent& e) override;
  void onUiEndDrag(const UiPointerEvent&) override { dragging_ = false; }
  void onUiScroll(Vec2 wheel) override;

 private:
  // Moves the content by `screenDelta` pixels on the enabled axes and clamps; true if it moved.
  bool moveContent(Vec2 screenDelta);
  // The screen offset that brings the content back into the viewport.
  Vec2 clampOffset() const;

  Ref<RectTransform> content_, viewport_;
  bool horizontal_ = true, vertical_ = true;
  ScrollMovement movement_ = ScrollMovement::Clamped;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 20;  // pixels per wheel step
  bool dragging_ = false;
  Vec2 velocity_{};
};

}  // namespace engine
