#pragma once
// The zone in a doorway that turns the monsters back: a monster whose body (a solid collider on
// the monster's object or a child of it) walks into the zone posts DOOR_DETECTED with the
// monster's object name, and that monster stops and goes back to its patrol (enemy_parent.h).
// Anything else, and a monster's trigger zones (the zone that wakes it, say), post nothing.
// Its object needs a trigger collider; no scene fields.
#include "engine/scene/component.h"

namespace game {

class DoorTrigger : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
