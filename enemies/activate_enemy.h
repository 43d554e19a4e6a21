#pragma once
// ActivateEnemy: a trigger zone that wakes the monster. The player's collider (tag "Player")
// entering it posts MONSTER_ACTIVATED, at every entry; the monster reacts to the first activation
// only. Other colliders wake nothing.
#include "engine/scene/component.h"

namespace game {

class ActivateEnemy : public engine::Component {
 public:
  void fields(engine::Fields& /*f*/) override {}  // no scene fields
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
