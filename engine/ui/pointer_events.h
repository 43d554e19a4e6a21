#pragma once
// What the UI event system tells components about pointers (fingers and the mouse).
//
// A component takes part by also deriving from one of these interfaces. The event system sends
// each event to every component of the nearest object, from the element hit upward, that has a
// handler of that kind: a press on a button's label reaches the button; a drag on a button inside
// a scroll view goes to the scroll view (and then the button gets no click).
#include "engine/scene/math.h"

namespace engine {

class Object;

struct UiPointerEvent {
  int pointerId = 0;         // finger id, or kMouseFingerId for the mouse
  Vec2 position{};           // screen pixels, bottom-left origin
  Vec2 delta{};              // pixels moved since the previous event of this pointer
  Vec2 pressPosition{};      // where the pointer went down
  Object* hit = nullptr;     // the element under the pointer when it went down (or now, for enter)
};

class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;
  virtual void onUiPointerEnter(const UiPointerEvent&) {}  // the mouse moved over it
  virtual void onUiPointerExit(const UiPointerEvent&) {}
  virtual void onUiPointerDown(const UiPointerEvent&) {}
  virtual void onUiPointerUp(const UiPointerEvent&) {}
  // Down and up on it, with no drag in between.
  virtual void onUiClick(const UiPointerEvent&) {}
};

class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  // After the pointer moved past the drag threshold since going down.
  virtual void onUiBeginDrag(const UiPointerEvent&) {}
  virtual void onUiDrag(const UiPointerEvent&) {}
  virtual void onUiEndDrag(const UiPointerEvent&) {}
};

class UiScrollHandler {
 public:
  virtual ~UiScrollHandler() = default;
  virtual void onUiScroll(Vec2 wheel) = 0;  // mouse wheel over it, y up
};

// Keeps the keyboard focus: the event system selects the nearest one under a press and
// deselects it when a press lands elsewhere.
class UiSelectHandler {
 public:
  virtual ~UiSelectHandler() = default;
  virtual void onUiSelect() {}
  virtual void onUiDeselect() {}
};

}  // namespace engine
