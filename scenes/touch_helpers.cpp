#include "scenes/touch_helpers.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace game {

std::vector<engine::Touch> InputHelper::GetTouches() {
  const std::vector<engine::Touch>& now = engine::Input::current().touches();
  return {now.begin(), now.end()};
}

void InputHelper::onStart() {
  // Only this object is kept: kept where it stands, it would keep the whole tree it hangs in.
  transform().setParent(nullptr);
  runtime().keepOnLoad(&object());
}

TouchCreator::TouchCreator() {
  // A fresh record is all zero, as a touch the input system never filled in.
  touch_.tapCount = 0;
  touch_.phase = engine::TouchPhase::Began;
}

void InjectTouch(engine::Input& input, const engine::Touch& touch) {
  input.injectTouch(touch.fingerId, touch.phase, touch.position);
}

}  // namespace game
