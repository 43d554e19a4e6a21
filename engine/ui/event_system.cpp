/*
 * Turns touch and mouse state into handler calls on UI objects. process() runs once per Input
 * phase: it refreshes the layout, feeds each touch or mouse step to handle(), drops pointers that
 * vanished, then updates hovering. handle() keeps one Pointer record per finger id from press to
 * release, and the targets found at the press stay fixed for that whole gesture. Targets are held
 * as Ref and read again before each send, since handlers may destroy UI in between.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// The nearest object from `o` upward with a live, enabled component of type T, or null. The
// walk stops at the root canvas: the UI does not reach into the level above it.
template <class T>
Object* nearestWith(Object* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    Object& obj = t->object();
    // Components are tested before the root canvas check, so a handler sitting on the root canvas
    // object itself is still found.
    for (auto& c : obj.components())
      if (c->isAlive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return &obj;
    if (auto* canvas = obj.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) return nullptr;
  }
  return nullptr;
}

// Calls fn on every live, enabled component of `o` that is a T.
template <class T, class F>
void sendTo(Object* o, F&& fn) {
  if (!o) return;
  // Targets are collected before anything is called, because a handler may add or remove
  // components and upset a loop over the live list. Each one is checked again just before its
  // call, as an earlier handler may have destroyed or disabled it.
  std::vector<Ref<Component>> targets;
  for (auto& c : o->components())
    if (c->isAlive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) targets.emplace_back(c.get());
  for (auto& ref : targets)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
}

// Gives an object's screen rect as min and max corners. Returns false, leaving `out` untouched,
// when it has no rect transform, no canvas or no place on the screen.
bool controlArea(const Object& o, ScreenRect& out) {
  auto* rt = o.getComponent<RectTransform>();
  if (!rt || !rt->canvas()) return false;
  UiRect r;
  if (!rt->screenRect(r)) return false;
  out = {r.min(), r.max()};
  return true;
}

// Event systems alive in the process: the control area resolver is theirs while any lives.
int& liveEventSystems() {
  static int count = 0;
  return count;
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime), input_(Input::of(runtime)) {
  ++liveEventSystems();
  hookId_ = runtime.addPhaseHook(Phase::Input, [this] { process(); });
  layoutHookId_ = runtime.addPhaseHook(Phase::Render, [this] { refreshUiLayout(runtime_); });
  // A scene's screens are laid out as its load ends, not in its first frame.
  loadedHookId_ = runtime.addSceneHook(SceneEvent::Loaded, [this] { refreshUiLayout(runtime_); });
  input_.setUiHitTest([this](Vec2 p) { return raycast(p); });
  OnScreenControl::setAreaResolver(controlArea);
}

EventSystem::~EventSystem() {
  // The hooks and the hit test capture `this`, so they must be gone before the object is. The area
  // resolver is shared by the whole process and is cleared only when the last event system goes.
  runtime_.removePhaseHook(hookId_);
  runtime_.removePhaseHook(layoutHookId_);
  runtime_.removeSceneHook(loadedHookId_);
  input_.setUiHitTest(nullptr);
  if (--liveEventSystems() == 0) OnScreenControl::setAreaResolver(nullptr);
}

EventSystem& EventSystem::of(Runtime& runtime) { return runtime.attachment<EventSystem>(); }

EventSystem* EventSystem::find(const Runtime& runtime) { return runtime.findAttachment<EventSystem>(); }

EventSystem* EventSystem::current() {
  Runtime* rt = Runtime::currentOrNull();
  return rt ? find(*rt) : nullptr;
}

Object* EventSystem::raycast(Vec2 screenPoint) const {
  Graphic* g = raycastUi(runtime_, screenPoint);
  return g ? &g->object() : nullptr;
}

bool EventSystem::isPointerOverUi(Vec2 screenPoint) const { return raycast(screenPoint) != nullptr; }

// Moves the focus, with the old object told first. During onUiDeselect selected() still returns
// the old object; during onUiSelect it already returns the new one. Selecting the same object
// again sends no deselect but does send onUiSelect again.
void EventSystem::setSelected(Object* object) {
  Object* old = selected_.get();
  if (old && old != object) sendTo<UiSelectHandler>(old, [](UiSelectHandler& h) { h.onUiDeselect(); });
  selected_ = object;
  if (object) sendTo<UiSelectHandler>(object, [](UiSelectHandler& h) { h.onUiSelect(); });
}

void EventSystem::process() {
  refreshUiLayout(runtime_);
  bool mouseIsTouch = input_.mouseEmulatesTouches();
  for (const Touch& t : input_.touches()) {
    Step step = t.phase == TouchPhase::Began ? Step::Down
                : t.phase == TouchPhase::Ended ? Step::Up
                : t.phase == TouchPhase::Canceled ? Step::Cancel
                : Step::Move;
    handle(t.fingerId, step, t.position);
  }
  if (!mouseIsTouch && !input_.mouseFollowsTouch()) {
    Vec2 m = input_.mousePosition();
    if (input_.mouseButtonDown(0)) handle(kMouseFingerId, Step::Down, m);
    else if (input_.mouseButton(0)) handle(kMouseFingerId, Step::Move, m);
    else if (input_.mouseButtonUp(0)) handle(kMouseFingerId, Step::Up, m);
  }
  // Pointers whose touch vanished without an end (a touch list reset) are dropped quietly.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // Released and canceled pointers were already erased in handle(). A remaining one stays while
    // its touch is still listed or, for a mouse that is its own pointer, while button 0 is held.
    // Dropping it here sends no release, end of drag or click.
    bool live = it->first == kMouseFingerId && !mouseIsTouch ? input_.mouseButton(0) : input_.findTouch(it->first) != nullptr;
    it = live ? std::next(it) : pointers_.erase(it);
  }
  // Hovering is the real mouse's: a phone has none, and a finger only hovers while it presses.
  if (input_.mousePresent() && !input_.mouseFollowsTouch()) hover(input_.mousePosition());
}

void EventSystem::handle(int id, Step step, Vec2 position) {
  if (step == Step::Down) {
    Pointer p;
    Object* hit = raycast(position);
    p.hit = hit;
    p.pressPosition = p.lastPosition = position;
    // Press and drag targets are looked up separately, so a button inside a carousel can take the
    // press while the carousel above it takes the drag.
    p.pressTarget = nearestWith<UiPointerHandler>(hit);
    p.dragTarget = nearestWith<UiDragHandler>(hit);
    pointers_[id] = p;
    // Focus moves before the press is delivered, and pressing where no select handler is found
    // clears it.
    setSelected(nearestWith<UiSelectHandler>(hit));
    UiPointerEvent e{id, position, {}, position, hit};
    sendTo<UiPointerHandler>(p.pressTarget.get(), [&](UiPointerHandler& h) { h.onUiPointerDown(e); });
    return;
  }
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;  // went down before this event system existed
  Pointer& p = it->second;
  // The delta needs the previous position, so the event is built before lastPosition is
  // overwritten.
  UiPointerEvent e{id, position, position - p.lastPosition, p.pressPosition, p.hit.get()};
  p.lastPosition = position;

  if (step == Step::Move) {
    // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10
    // pixels away. The first delta is then (6, 8), the whole way from the press, so the movement
    // made below the threshold is not lost.
    if (!p.dragging && p.dragTarget && distance(position, p.pressPosition) >= dragThreshold_) {
      p.dragging = true;
      p.clickAllowed = false;
      UiPointerEvent begin = e;
      begin.delta = position - p.pressPosition;
      sendTo<UiDragHandler>(p.dragTarget.get(), [&](UiDragHandler& h) { h.onUiBeginDrag(begin); });
      sendTo<UiDragHandler>(p.dragTarget.get(), [&](UiDragHandler& h) { h.onUiDrag(begin); });
    } else if (p.dragging && e.delta.sqrLength() > 0) {
      sendTo<UiDragHandler>(p.dragTarget.get(), [&](UiDragHandler& h) { h.onUiDrag(e); });
    }
    return;
  }

  // Up or canceled. Copy what is needed: handlers may create or destroy UI.
  Pointer done = p;
  pointers_.erase(it);
  if (done.dragging) {
    // Movement that arrives together with the release is delivered as a last drag before the drag
    // ends.
    if (e.delta.sqrLength() > 0) sendTo<UiDragHandler>(done.dragTarget.get(), [&](UiDragHandler& h) { h.onUiDrag(e); });
    sendTo<UiDragHandler>(done.dragTarget.get(), [&](UiDragHandler& h) { h.onUiEndDrag(e); });
  }
  Object* press = done.pressTarget.get();
  sendTo<UiPointerHandler>(press, [&](UiPointerHandler& h) { h.onUiPointerUp(e); });
  // The point is hit-tested again after onUiPointerUp, so sliding off the handler gives no click,
  // while moving between two children of the same handler still does. A canceled pointer gets its
  // release but no click.
  if (step == Step::Up && done.clickAllowed && press && nearestWith<UiPointerHandler>(raycast(position)) == press)
    sendTo<UiPointerHandler>(press, [&](UiPointerHandler& h) { h.onUiClick(e); });
}

void EventSystem::hover(Vec2 mouse) {
  Object* hit = raycast(mouse);
  Object* now = nearestWith<UiPointerHandler>(hit);
  Object* before = hovered_.get();
  if (now != before) {
    // Exit and enter share this event, so onUiPointerExit receives the element now under the
    // mouse, not the one it left.
    UiPointerEvent e{kMouseFingerId, mouse, {}, mouse, hit};
    sendTo<UiPointerHandler>(before, [&](UiPointerHandler& h) { h.onUiPointerExit(e); });
    hovered_ = now;
    sendTo<UiPointerHandler>(now, [&](UiPointerHandler& h) { h.onUiPointerEnter(e); });
  }
  // The wheel looks for its own handler above the hit element, which may be a different object
  // from the hovered one.
  Vec2 wheel = input_.mouseWheel();
  if (wheel.sqrLength() > 0)
    sendTo<UiScrollHandler>(nearestWith<UiScrollHandler>(hit), [&](UiScrollHandler& h) { h.onUiScroll(wheel); });
}

}  // namespace engine
