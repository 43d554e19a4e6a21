#pragma once
// The body the first-person controller walks (engine/input/character_mover.h), over the
// CharacterController on the same object: moves collide and slide, climb steps and stop at walls,
// `isGrounded` is the controller's, and teleport puts the capsule there at once. Without a
// controller on its object it moves the transform directly (logged once).
//
// Scene data: put a "CharacterBody" beside the "CharacterController" and the controller.
#include "engine/input/character_mover.h"
#include "engine/scene/component.h"

namespace engine {

class CharacterController;

class CharacterBody : public Component, public CharacterMover {
 public:
  void move(Vec3 motion) override;
  bool isGrounded() const override;
  void teleport(Vec3 position) override;

 private:
  CharacterController* controller() const;
};

}  // namespace engine
