#pragma once
// Pointer presses on colliders: a touch that begins, or a mouse click, on an object's collider
// calls onPointerDown on every enabled component of that object, and its release calls
// onPointerUp on the same object (wherever the pointer is then).
//
// Each frame's Input phase (before any update hook) takes the frame's pointer events from the
// event source, casts a ray from the main camera through each pressed screen point against every
// layer (triggers excluded, no distance limit) and dispatches to the first collider's object.
//
// Two plug points, wired by the app: the event source (the input system's touches and mouse) and
// the screen ray (the main camera's). Until both are set, nothing is dispatched.
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {

class Runtime;
class Object;

enum class PointerPhase { Began, Ended, Canceled };

struct PointerEvent {
  int pointerId = 0;  // a finger id, or -1 for the mouse
  PointerPhase phase = PointerPhase::Began;
  Vec2 position{};    // screen pixels from the bottom-left corner
};

class PointerPress {
 public:
  // Appends the pointer events of this frame, oldest first.
  using EventSource = std::function<void(std::vector<PointerEvent>& events)>;
  // The ray through a screen point in world space (the main camera's screenPointToRay); false when
  // there is no camera to cast from.
  using ScreenRay = std::function<bool(Vec2 screenPoint, Ray& ray)>;

  explicit PointerPress(Runtime& runtime);
  ~PointerPress();
  PointerPress(const PointerPress&) = delete;
  PointerPress& operator=(const PointerPress&) = delete;

  // The dispatcher of a runtime, made (and hooked into its Input phase) on first use.
  static PointerPress& of(Runtime& runtime);

  void setEventSource(EventSource source) { source_ = std::move(source); }
  void setScreenRay(ScreenRay ray) { ray_ = std::move(ray); }

  // Handles the given events now (what the Input phase does with the source's events).
  void dispatch(const std::vector<PointerEvent>& events);

 private:
  void onInput();

  Runtime& runtime_;
  EventSource source_;
  ScreenRay ray_;
  std::map<int, Ref<Object>> pressed_;  // pointer id -> object that got the pointer-down
  std::vector<PointerEvent> scratch_;
  int hook_ = 0;
};

}  // namespace engine
