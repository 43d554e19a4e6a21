/*
 * Pairs each onPress with one onRelease: pointer up, loss of interactability and disabling all end
 * in letGo(), which does nothing unless held_ is set.
 */
#include "engine/ui/hold_button.h"

#include "engine/data/fields.h"

namespace engine {

void HoldButton::fields(Fields& f) {
  Selectable::fields(f);
  f("onPress", onPress.calls);
  f("onRelease", onRelease.calls);
}

void HoldButton::onUiPointerDown(const UiPointerEvent& e) {
  Selectable::onUiPointerDown(e);
  if (held_ || !isInteractable()) return;
  held_ = true;
  onPress.invoke();
}

void HoldButton::onUiPointerUp(const UiPointerEvent& e) {
  Selectable::onUiPointerUp(e);
  letGo();
}

void HoldButton::onUpdate() {
  refreshLook();  // its own work below reads whether it is interactable
  if (held_ && !isInteractable()) letGo();
}

void HoldButton::onDisable() {
  letGo();
  Selectable::onDisable();
}

void HoldButton::letGo() {
  if (!held_) return;
  // Cleared before the event runs, so a handler that disables this control does not release it
  // twice.
  held_ = false;
  onRelease.invoke();
}

}  // namespace engine
