/*
 * Turns a solid collider's entry into a message naming the monster found by searching upward from
 * the collider's own object.
 */
#include "enemies/door_trigger.h"

#include "core/message_bus.h"
#include "enemies/enemy_parent.h"
#include "engine/physics/collider.h"

namespace game {

void DoorTrigger::onTriggerEnter(engine::Collider& other) {
  if (other.isTrigger) return;
  if (auto* monster = other.object().getComponentInParent<EnemyParent>())
    MessageBus::Post(Messages::DOOR_DETECTED, monster->object().name());
}

}  // namespace game
