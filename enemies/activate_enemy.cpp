/*
 * Turns the player's entry into a trigger into a bus message, with no direct link to the monster.
 */
#include "enemies/activate_enemy.h"

#include "core/message_bus.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"

namespace game {

void ActivateEnemy::onTriggerEnter(engine::Collider& other) {
  if (other.object().compareTag("Player")) MessageBus::Post(Messages::MONSTER_ACTIVATED);
}

}  // namespace game
