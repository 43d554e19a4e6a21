#pragma once
// When the on-screen controls respond, and the HUD canvas.
//
// TouchInputStatus switches the movement joystick (interactable and visible) and the look pad
// (interactable) with INPUT_ON / INPUT_OFF (pause, death and revive, monster sight); the last
// message wins. INPUT_OFF also frees a mouse locked for looking (the player clicks the window's
// buttons with a visible pointer, and locks it again with the right button). Once the level is won (GameState::levelFinished) the joystick's object stays
// deactivated for the rest of the scene.
//
// HandleDynamicJoystickOptionChange makes the "dynamic joystick" touch region (touching anywhere
// in it places the joystick) interactable exactly while the player's option says so (preference
// "dynamicJoystickEnabled", off when never set), at start and on DYNAMIC_JOYSTICK_OPTION_CHANGED.
// ResetJoystickPosition puts the joystick back where the scene placed it when the option turns
// off. HudManager activates the HUD canvas when it is made.
//
// Scene fields: TouchInputStatus "joystick", "touchpad"; HandleDynamicJoystickOptionChange
// "touchRegion" (the one on the same object when left empty); HudManager "canvas" (an object).
#include "engine/input/on_screen_controls.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace game {

class TouchInputStatus : public engine::Component {
 public:
  engine::Ref<engine::OnScreenJoystick> joystick;
  engine::Ref<engine::TouchPad> touchpad;

  void InputOn();
  void InputOff();

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onUpdate() override;
};

class HandleDynamicJoystickOptionChange : public engine::Component {
 public:
  engine::Ref<engine::TouchRegion> touchRegion;

  void ActivateOrDeactivateDynamicJoystick();

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class ResetJoystickPosition : public engine::Component {
 public:
  engine::Vec3 initialPosition{};  // local, under the HUD

  void ResetPosition();

  void onStart() override;
};

class HudManager : public engine::Component {
 public:
  engine::Ref<engine::Object> canvas;

  void fields(engine::Fields& f) override;
  void onCreate() override;
};

}  // namespace game
