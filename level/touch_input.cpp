#include "level/touch_input.h"

#include "core/game_state.h"
#include "core/message_bus.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void TouchInputStatus::fields(engine::Fields& f) {
  f("joystick", joystick);
  f("touchpad", touchpad);
}

void TouchInputStatus::onCreate() {
  MessageBus::AddObserver(Messages::INPUT_ON, this, &TouchInputStatus::InputOn);
  MessageBus::AddObserver(Messages::INPUT_OFF, this, &TouchInputStatus::InputOff);
}

void TouchInputStatus::InputOn() {
  if (joystick) {
    joystick->setInteractable(true);
    joystick->setVisible(true);
  }
  if (touchpad) touchpad->setInteractable(true);
}

void TouchInputStatus::InputOff() {
  if (joystick) {
    joystick->setInteractable(false);
    joystick->setVisible(false);
  }
  if (touchpad) touchpad->setInteractable(false);
  // A mouse locked for looking would go on tapping the screen's centre behind the pause menu or
  // a window; the player gets the pointer back instead.
  engine::Input::of(runtime()).releaseCursor();
}

void TouchInputStatus::onUpdate() {
  if (GameState::levelFinished && joystick && joystick->object().activeSelf()) joystick->object().setActive(false);
}

void HandleDynamicJoystickOptionChange::fields(engine::Fields& f) { f("touchRegion", touchRegion); }

void HandleDynamicJoystickOptionChange::onStart() {
  if (!touchRegion) touchRegion = getComponent<engine::TouchRegion>();
  MessageBus::AddObserver(Messages::DYNAMIC_JOYSTICK_OPTION_CHANGED, this,
                          &HandleDynamicJoystickOptionChange::ActivateOrDeactivateDynamicJoystick);
  ActivateOrDeactivateDynamicJoystick();
}

void HandleDynamicJoystickOptionChange::ActivateOrDeactivateDynamicJoystick() {
  if (touchRegion) touchRegion->setInteractable(GameState::DynamicJoystickEnabled());
}

void ResetJoystickPosition::onStart() {
  // A HUD element's place comes from its rect transform's layout; bring it up to date first.
  if (auto* rect = getComponent<engine::RectTransform>()) rect->refresh();
  // Kept in the parent's units: a world position read back through turned parents (a level rig's
  // HUD) would come back a little off.
  initialPosition = transform().localPosition();
  MessageBus::AddObserver(Messages::DYNAMIC_JOYSTICK_OPTION_CHANGED, this, &ResetJoystickPosition::ResetPosition);
}

void ResetJoystickPosition::ResetPosition() {
  if (!GameState::DynamicJoystickEnabled()) transform().setLocalPosition(initialPosition);
}

void HudManager::fields(engine::Fields& f) { f("canvas", canvas); }

void HudManager::onCreate() {
  if (canvas) canvas->setActive(true);
}

}  // namespace game
