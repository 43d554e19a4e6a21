/*
 * Looks the controller up afresh on every call and keeps no pointer to it, so there is none to
 * refresh when components change.
 */
#include "engine/physics/character_body.h"

#include "engine/physics/character_controller.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"

namespace engine {

CharacterController* CharacterBody::controller() const {
  CharacterController* c = getComponent<CharacterController>();
  if (!c) log::warnOnce("CharacterBody-controller", "CharacterBody: no CharacterController beside it; moving the transform");
  return c;
}

void CharacterBody::move(Vec3 motion) {
  if (CharacterController* c = controller()) c->move(motion);
  else transform().setPosition(transform().position() + motion);
}

// Bypasses controller(), so asking logs nothing; without a controller the answer is true.
bool CharacterBody::isGrounded() const {
  CharacterController* c = getComponent<CharacterController>();
  return !c || c->isGrounded();
}

void CharacterBody::teleport(Vec3 position) {
  // The controller also clears its grounded state here, so isGrounded() is false until a later
  // move lands.
  if (CharacterController* c = controller()) c->teleport(position);
  else transform().setPosition(position);
}

}  // namespace engine
