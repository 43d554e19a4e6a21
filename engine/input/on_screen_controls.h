#pragma once
// On-screen touch controls: joystick, button, touch pad, drag field and touch region.
//
// Each control is a component with a screen area. While it is enabled on an active object it is
// registered with its runtime's Input, which hands it every new touch that begins inside its area
// (and not on a UI element that blocks it); the control then holds that finger until it lifts.
// One finger per control. A control that is made not interactable lets go of its finger at once
// and takes no new one. Controls hold no state across frames beyond the finger they hold.
//
// Screen area: when engine/ui is in use, the area of the control's rect transform (set through
// setAreaResolver by the UI event system); otherwise `size` pixels centred on the object's world
// position. Either way screen pixels from the bottom-left, which is also the world space of an
// overlay canvas, so moving a control's object by pixels moves it on screen.
//
// Priority: joysticks, buttons, pads and drag fields take a touch before a touch region does;
// among equals the one created later (drawn on top) wins.
#include <functional>

#include "engine/input/touch.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {

class Object;

struct ScreenRect {
  Vec2 min{}, max{};
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

inline constexpr int kNoFinger = -1000;

class OnScreenControl : public Component {
 public:
  bool interactable() const { return interactable_; }
  // Off: lets go of the held finger now and ignores new touches.
  void setInteractable(bool on);
  // Screen area in pixels (see the file comment).
  ScreenRect screenArea() const;
  // The finger this control holds, or kNoFinger.
  int fingerId() const { return finger_; }
  bool isHeld() const { return finger_ != kNoFinger; }
  // Fallback area size in pixels when the object has no rect transform. Default 200 x 200.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size) { size_ = size; }

  // How engine/ui reports a UI element's screen rect; returns false for objects without one.
  using AreaResolver = std::function<bool(const Object&, ScreenRect&)>;
  static void setAreaResolver(AreaResolver resolver);

  void fields(Fields& f) override;

  // ---- Called by Input ----
  // Whether this control wants a touch that begins at that point (default: inside its area).
  virtual bool wantsTouch(const Touch& touch) const;
  // Takes a new touch; returns the control that now holds it (this, another control a region
  // handed it to) or null when it declines.
  virtual OnScreenControl* touchBegan(const Touch& touch);
  virtual void touchMoved(const Touch& /*touch*/) {}
  // The finger lifted, was canceled, or the control let go of it.
  virtual void touchEnded(const Touch& /*touch*/) {}
  // Clears what lasts one frame (deltas, pressed-this-frame); runs before touches are fed.
  virtual void beginFrame() {}
  // Higher takes a touch first; regions use -1.
  virtual int touchPriority() const { return 0; }

  void onEnable() override;
  void onDisable() override;

 protected:
  // Lets go of the held finger (calls touchEnded with its last state).
  void release();
  void hold(const Touch& touch) { finger_ = touch.fingerId; last_ = touch; }
  const Touch& lastTouch() const { return last_; }

 private:
  friend class Input;
  bool interactable_ = true;
  Vec2 size_{200, 200};
  int finger_ = kNoFinger;
  Touch last_{};
};

enum class JoystickPlacement { Fixed, Dynamic };

// A stick: the finger's offset from the stick's centre, as a value of length at most 1.
// Fixed: the centre is the middle of its area. Dynamic: the stick moves so its centre is where the
// finger came down (and stays there after the finger lifts).
class OnScreenJoystick : public OnScreenControl {
 public:
  // -1..1 on each axis (x right, y up), length at most 1; zero while not held.
  Vec2 value() const { return value_; }
  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  // Hidden sticks draw nothing (engine/ui skips the graphics under them); they still take
  // touches while interactable.
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  JoystickPlacement placement() const { return placement_; }
  void setPlacement(JoystickPlacement p) { placement_ = p; }
  // Distance from the centre at which the value reaches 1, in the stick's own units: screen
  // pixels times its world scale (canvas units on a HUD scaled to the screen). Default 100.
  float radius() const { return radius_; }
  void setRadius(float pixels) { radius_ = pixels > 1 ? pixels : 1; }
  // Moves the stick's object so its area's centre is at `screenPoint` (pixels).
  void placeAt(Vec2 screenPoint);

  void fields(Fields& f) override;
  OnScreenControl* touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

 private:
  void follow(Vec2 position);
  JoystickPlacement placement_ = JoystickPlacement::Fixed;
  float radius_ = 100;
  float deadZone_ = 0;  // fraction of the radius that reads 0
  bool visible_ = true;
  Ref<Object> handle_;  // the knob, moved with the finger within the radius
  Vec2 center_{};
  Vec3 handleRest_{};
  Vec2 value_{};
};

// A button: pressed while a finger holds it.
class OnScreenButton : public OnScreenControl {
 public:
  bool isPressed() const { return isHeld(); }
  bool pressedThisFrame() const { return pressedThisFrame_; }
  bool releasedThisFrame() const { return releasedThisFrame_; }

  OnScreenControl* touchBegan(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void beginFrame() override { pressedThisFrame_ = releasedThisFrame_ = false; }

 private:
  bool pressedThisFrame_ = false, releasedThisFrame_ = false;
};

// An area that reports how far its finger moved since the last frame.
class DragField : public OnScreenControl {
 public:
  // Pixels moved this frame by the held finger (zero when none).
  Vec2 dragDelta() const { return delta_; }
  bool isTouched() const { return isHeld(); }
  // Where the held finger came down.
  Vec2 pressPosition() const { return pressPosition_; }

  OnScreenControl* touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void beginFrame() override { delta_ = {}; }

 private:
  Vec2 delta_{};
  Vec2 pressPosition_{};
};

// The look pad: a drag field whose value is the drag scaled by `sensitivity`.
class TouchPad : public DragField {
 public:
  Vec2 value() const { return dragDelta() * sensitivity_; }
  float sensitivity() const { return sensitivity_; }
  void setSensitivity(float s) { sensitivity_ = s; }
  void fields(Fields& f) override;

 private:
  float sensitivity_ = 1;
};

// A region that places its joystick where a finger comes down and hands that finger to it (the
// "dynamic joystick"). Only an interactable, free joystick is placed.
class TouchRegion : public OnScreenControl {
 public:
  OnScreenJoystick* joystick() const { return joystick_.get(); }
  void setJoystick(OnScreenJoystick* j) { joystick_ = j; }

  void fields(Fields& f) override;
  OnScreenControl* touchBegan(const Touch& touch) override;
  int touchPriority() const override { return -1; }

 private:
  Ref<OnScreenJoystick> joystick_;
};

}  // namespace engine
