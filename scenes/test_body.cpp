/*
 * Walks an object with the bound keys and turns it with the mouse. Both components change
 * transforms directly, with no physics step between. Yaw goes to the body and pitch to the looking
 * object itself, so tilting the view does not tilt the directions the body walks in.
 */
#include "scenes/test_body.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "scenes/game_input.h"

namespace game {

void PlayerMove::fields(engine::Fields& f) { f("speed", speed); }

void PlayerMove::onUpdate() {
  GameInput* keys = GameInput::Key();
  if (!keys) {
    engine::log::warnOnce("PlayerMove without GameInput", "The test body has no key bindings (no GameInput in the scene): it stands still");
    return;
  }
  engine::Transform& t = transform();
  float step = speed * runtime().time().delta();
  // The held directions add up: Forward with Back cancels out, and Forward with Right gives a step
  // about 1.41 times as long.
  engine::Vec3 motion{};
  if (keys->GetKey("Forward")) motion = motion + t.forward() * step;
  if (keys->GetKey("Back")) motion = motion - t.forward() * step;
  if (keys->GetKey("Left")) motion = motion - t.right() * step;
  if (keys->GetKey("Right")) motion = motion + t.right() * step;
  t.setPosition(t.position() + motion);
}

void PlayerLook::fields(engine::Fields& f) {
  f("mouseXInputName", mouseXInputName);
  f("mouseYInputName", mouseYInputName);
  f("mouseSensitivity", mouseSensitivity);
  f("playerBody", playerBody);
}

void PlayerLook::LockCursor() { engine::Input::current().setCursorLocked(true); }

void PlayerLook::onCreate() {
  LockCursor();
  xAxisClamp = 0;
}

void PlayerLook::onUpdate() {
  const engine::Input& in = engine::Input::current();
  float dt = runtime().time().delta();
  float mx = in.axis(mouseXInputName) * mouseSensitivity * dt;
  float my = in.axis(mouseYInputName) * mouseSensitivity * dt;
  engine::Transform& t = transform();
  // The sum counts from 0 at creation, not from the camera's angle, so the limits fall at straight
  // up and down for a camera that starts level.
  xAxisClamp += my;
  if (xAxisClamp > 90) {
    xAxisClamp = 90;
    // Zeroed so the rotate below adds nothing to the angle set here: from 85 with my = 10 the sum
    // is 95, held to 90.
    my = 0;
    engine::Vec3 e = t.eulerAngles();
    t.setEulerAngles({270, e.y, e.z});
  } else if (xAxisClamp < -90) {
    xAxisClamp = -90;
    my = 0;
    engine::Vec3 e = t.eulerAngles();
    t.setEulerAngles({90, e.y, e.z});
  }
  // About the own left axis: a positive (upward) mouse pitches the view up.
  t.rotate({-my, 0, 0});
  if (engine::Object* body = playerBody.get()) body->transform().rotate({0, mx, 0});
}

}  // namespace game
