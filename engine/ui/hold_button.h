#pragma once
// A control held down rather than clicked: the pedals and the hand brake of the driving HUD.
//
// While interactable, a pointer going down on it runs onPress; that pointer coming up (anywhere)
// runs onRelease. Being disabled or made not interactable while held also runs onRelease, so a
// held control never sticks.
//
// Scene fields: those of every selectable, "onPress" and "onRelease" (calls, like onClick).
#include "engine/ui/selectable.h"

namespace engine {

class HoldButton : public Selectable {
 public:
  UiEvent onPress, onRelease;
  bool isHeld() const { return held_; }

  void fields(Fields& f) override;
  void onUiPointerDown(const UiPointerEvent& e) override;
  void onUiPointerUp(const UiPointerEvent& e) override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void letGo();
  bool held_ = false;
};

}  // namespace engine
