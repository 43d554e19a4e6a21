#pragma once
// The keyboard-and-mouse test body: a free-moving object walked by the bound keys and turned by
// the mouse.
//
// PlayerMove (on the body) moves it each frame along its own forward/right directions while the
// actions "Forward", "Back", "Left", "Right" of the scene's GameInput are held, at `speed` units a
// second. Without a GameInput in the scene it stands still (logged once).
//
// PlayerLook (on the body's camera) locks the cursor and turns with the mouse axes, scaled by
// `mouseSensitivity` and the frame time: the body turns about its own up axis (yaw), the camera
// about its own left axis (pitch). The pitch is held within 90 degrees up and down: `xAxisClamp`
// sums the pitch asked for, and past ±90 the camera is set straight up or down (Euler x 270 / 90).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace game {

class PlayerMove : public engine::Component {
 public:
  float speed = 20;  // units per second
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class PlayerLook : public engine::Component {
 public:
  std::string mouseXInputName = "Mouse X", mouseYInputName = "Mouse Y";
  float mouseSensitivity = 100;
  engine::Ref<engine::Object> playerBody;  // turned for yaw
  float xAxisClamp = 0;                    // degrees of pitch asked for, held to ±90

  void LockCursor();
  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;
};

}  // namespace game
