/*
 * Hides the object in front of the win door once items reaches 4, checking every frame.
 */
#include "level/space_manger.h"

#include "engine/data/fields.h"

namespace game {

void SpaceManger::fields(engine::Fields& f) {
  f("blockwindoor", blockwindoor);
  f("exitdoor", exitdoor);
  f("space", space);
}

void SpaceManger::onUpdate() {
  if (items > 3 && blockwindoor) blockwindoor->setActive(false);
}

}  // namespace game
