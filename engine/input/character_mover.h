#pragma once
// What the first-person controller moves: a character body with collision.
//
// The controller looks for a component on its own object that also implements this interface (a
// thin adapter over the physics character controller). Without one it moves the object's
// transform directly, with no collision and no gravity, which is enough for menus and tests.
#include "engine/scene/math.h"

namespace engine {

class CharacterMover {
 public:
  virtual ~CharacterMover() = default;
  // Moves by `motion` metres (world space) this frame, sliding along what it hits. Returns the
  // mover's own flags of what it touched (0: nothing).
  virtual unsigned move(Vec3 motion) = 0;
  // Standing on something after the last move.
  virtual bool isGrounded() const = 0;
  // Puts the body at `position` at once, without sweeping the way there.
  virtual void teleport(Vec3 position) = 0;
};

}  // namespace engine
