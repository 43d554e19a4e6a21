/*
 * Turns held fingers into stick values, button edges and drag distances. Input drives it through
 * touchBegan, touchMoved and touchEnded; hold records the finger, and release ends it early with a
 * Canceled touch when a control is disabled or made not interactable. A joystick keeps its value
 * until the finger moves or ends, while buttons and drag fields collect one frame's changes, which
 * beginFrame clears. A touch region holds no finger itself but passes it to its joystick.
 */
#include "engine/input/on_screen_controls.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// One resolver is shared by all controls of all runtimes; it is empty until set, so screenArea
// tests it before calling.
OnScreenControl::AreaResolver& areaResolver() {
  static OnScreenControl::AreaResolver resolver;
  return resolver;
}

const EnumNames<JoystickPlacement> kPlacementNames = {{"Fixed", JoystickPlacement::Fixed}, {"Dynamic", JoystickPlacement::Dynamic}};

}  // namespace

// ---------------------------------------------------------------- base

void OnScreenControl::setAreaResolver(AreaResolver resolver) { areaResolver() = std::move(resolver); }

// Without a resolved rect, a 200 x 200 control at (300, 100) covers (200, 0) to (400, 200).
ScreenRect OnScreenControl::screenArea() const {
  ScreenRect r;
  if (areaResolver() && areaResolver()(object(), r)) return r;
  Vec3 p = transform().position();
  Vec2 half = size_ * 0.5f;
  return {{p.x - half.x, p.y - half.y}, {p.x + half.x, p.y + half.y}};
}

void OnScreenControl::setInteractable(bool on) {
  interactable_ = on;
  if (!on) release();
}

void OnScreenControl::fields(Fields& f) {
  f("interactable", interactable_);
  f("size", size_);
}

bool OnScreenControl::wantsTouch(const Touch& touch) const { return screenArea().contains(touch.position); }

OnScreenControl* OnScreenControl::touchBegan(const Touch& touch) {
  hold(touch);
  return this;
}

void OnScreenControl::release() {
  if (finger_ == kNoFinger) return;
  // Cleared before touchEnded runs, so isHeld() is already false there and a nested release does
  // nothing.
  finger_ = kNoFinger;
  Touch t = last_;
  t.phase = TouchPhase::Canceled;
  touchEnded(t);
}

void OnScreenControl::onEnable() { Input::of(runtime()).addControl(*this); }

// Uses find, not of, so that disabling a control never creates an Input.
void OnScreenControl::onDisable() {
  release();
  if (Input* input = Input::find(runtime())) input->removeControl(*this);
}

// ---------------------------------------------------------------- joystick

void OnScreenJoystick::fields(Fields& f) {
  OnScreenControl::fields(f);
  f("placement", placement_, kPlacementNames);
  f("radius", radius_);
  f("deadZone", deadZone_);
  f("visible", visible_);
  f("handle", handle_);
}

// Moves by the difference between centres, so it also works when the object's position is not the
// middle of its area.
void OnScreenJoystick::placeAt(Vec2 screenPoint) {
  Vec2 shift = screenPoint - screenArea().center();
  transform().setPosition(transform().position() + Vec3(shift.x, shift.y, 0));
}

// The stick must be placed before the centre and the knob's rest position are read, as both move
// with it.
OnScreenControl* OnScreenJoystick::touchBegan(const Touch& touch) {
  if (placement_ == JoystickPlacement::Dynamic) placeAt(touch.position);
  hold(touch);
  center_ = screenArea().center();
  if (Object* h = handle_.get()) handleRest_ = h->transform().position();
  follow(touch.position);
  return this;
}

void OnScreenJoystick::touchMoved(const Touch& touch) { follow(touch.position); }

void OnScreenJoystick::touchEnded(const Touch& /*touch*/) {
  value_ = {};
  if (Object* h = handle_.get()) h->transform().setPosition(handleRest_);
}

void OnScreenJoystick::follow(Vec2 position) {
  // The radius is in the stick's own units: on a HUD scaled to the screen the knob's reach grows
  // with the base.
  float scale = std::fabs(transform().lossyScale().x);
  // A scale near zero counts as 1, which keeps the division below finite.
  float radius = radius_ * (scale > 1e-4f ? scale : 1.0f);
  Vec2 offset = (position - center_) / radius;
  float length = offset.length();
  if (length > 1) offset = offset / length, length = 1;
  float dz = clamp(deadZone_, 0.0f, 0.99f);
  // Rescales so the value starts from 0 at the dead zone's edge: with radius 100 and dead zone
  // 0.2, a finger 60 pixels right gives (0.6 - 0.2) / 0.8 = 0.5.
  value_ = length <= dz ? Vec2{} : offset.normalized() * ((length - dz) / (1 - dz));
  if (Object* h = handle_.get()) h->transform().setPosition(handleRest_ + Vec3(offset.x * radius, offset.y * radius, 0));
}

// ---------------------------------------------------------------- button

OnScreenControl* OnScreenButton::touchBegan(const Touch& touch) {
  hold(touch);
  pressedThisFrame_ = true;
  return this;
}

// Also reached through release, so a let-go counts as a release too.
void OnScreenButton::touchEnded(const Touch& /*touch*/) { releasedThisFrame_ = true; }

// ---------------------------------------------------------------- drag field and touch pad

OnScreenControl* DragField::touchBegan(const Touch& touch) {
  hold(touch);
  pressPosition_ = touch.position;
  return this;
}

void DragField::touchMoved(const Touch& touch) { delta_ += touch.deltaPosition; }

void DragField::touchEnded(const Touch& touch) {
  // The last stretch of a finger that moved as it lifted still counts; a let-go does not.
  if (touch.phase == TouchPhase::Ended) delta_ += touch.deltaPosition;
}

void TouchPad::fields(Fields& f) {
  DragField::fields(f);
  f("sensitivity", sensitivity_);
}

// ---------------------------------------------------------------- touch region

void TouchRegion::fields(Fields& f) {
  OnScreenControl::fields(f);
  f("joystick", joystick_);
}

OnScreenControl* TouchRegion::touchBegan(const Touch& touch) {
  OnScreenJoystick* j = joystick_.get();
  if (!j || !j->interactable() || !j->isActiveAndEnabled() || j->isHeld()) return nullptr;
  j->placeAt(touch.position);
  // Returning the joystick makes it the finger's owner.
  return j->touchBegan(touch);
}

}  // namespace engine
