#pragma once
// The UI event system: turns the runtime's touches and mouse into presses, clicks, drags,
// hovers and scrolls on UI elements, and answers whether a screen point is over the UI.
//
// Each frame, in the Input phase right after the Input advanced, the canvases are laid out and
// every pointer is hit-tested against the shown UI, front-most canvas first (ui_tree.h):
//  - going down: a press on the nearest pointer handler above the element hit, and the keyboard
//    focus to the nearest select handler (or none);
//  - moving past `dragThreshold` pixels: a drag on the nearest drag handler, which cancels the
//    click;
//  - coming up: a release, and a click when it comes up over the same handler it went down on.
// Pointers are the touches (the mouse is one of them while it emulates touches); otherwise the
// mouse is a pointer of its own, unless it only follows a touch. Hovering and the wheel are the
// mouse's.
//
// While it lives it also tells the Input which UI element lies under a point (so the touch pad
// does not start under a button) and tells on-screen controls their rect transform's screen area.
//
// The canvases are laid out again in the Render phase, so the renderer draws this frame's layout.
//
// It is the runtime's attachment, made on first use by of() (which makes the Input first, so the
// Input advances before it), and gone with the runtime. Make it at start, before other Input-phase
// readers (the collider press), so a press on a button is handled before the world tap asks
// isPointerOverUi.
#include <map>

#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Runtime;
class Input;
class Object;
class Graphic;

class EventSystem {
 public:
  // The event system of `runtime`, made on first use.
  static EventSystem& of(Runtime& runtime);
  // The event system of `runtime` if it was made, or null; of the current runtime.
  static EventSystem* find(const Runtime& runtime);
  static EventSystem* current();

  // Made by Runtime::attachment through of().
  explicit EventSystem(Runtime& runtime);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Whether a screen point (pixels, bottom-left) is over a shown UI element that blocks raycasts.
  // The world tap asks this before it casts into the level.
  bool isPointerOverUi(Vec2 screenPoint) const;
  // The object of the front-most element there, or null.
  Object* raycast(Vec2 screenPoint) const;

  // The object holding the keyboard focus (an input field), or null.
  Object* selected() const { return selected_.get(); }
  void setSelected(Object* object);

  // Pixels a pointer must move after going down before it drags. Default 10.
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float pixels) { dragThreshold_ = pixels > 0 ? pixels : 0; }

  // One frame of pointer processing (the runtime's Input phase calls it).
  void process();

 private:
  struct Pointer {
    Ref<Object> pressTarget;  // object with the pointer handlers that got the press
    Ref<Object> dragTarget;   // object with the drag handlers that may take a drag
    Ref<Object> hit;
    Vec2 pressPosition{};
    Vec2 lastPosition{};
    bool dragging = false;
    bool clickAllowed = true;
  };
  enum class Step { Down, Move, Up, Cancel };

  void handle(int id, Step step, Vec2 position);
  void hover(Vec2 mousePosition);

  Runtime& runtime_;
  Input& input_;
  int hookId_ = 0, layoutHookId_ = 0, loadedHookId_ = 0;
  std::map<int, Pointer> pointers_;
  Ref<Object> hovered_;
  Ref<Object> selected_;
  float dragThreshold_ = 10;
};

}  // namespace engine
