#pragma once
// The player's character controller: an upright capsule that code moves with move(), colliding
// with and sliding along every non-trigger collider (dynamic bodies included; it pushes nothing).
//
// It is a Collider, so triggers see it (onTriggerEnter(Collider&) hands it over) and casts hit it.
// The controller follows its transform: setting the position, or teleport(), puts it there.
//
// Scene fields: "height" (2, caps included, at least 2 * radius), "radius" (0.5),
// "center" (Vec3, 0: the capsule's middle in local space), "stepOffset" (0.3: the highest step it
// walks up), "slopeLimit" (45 degrees: steeper ground counts as wall).
#include "engine/input/character_mover.h"
#include "engine/physics/collider.h"

namespace engine {

// It is also the CharacterMover that the first-person controller drives.
class CharacterController : public Collider, public CharacterMover {
 public:
  // Where the last move() touched something.
  enum Flags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

  CharacterController() { setShapeFields(&height, &center + 1); }
  float height = 2.0f;
  float radius = 0.5f;
  Vec3 center{};
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;

  // Moves by `motion` (world metres) at once: climbs steps up to stepOffset while grounded, slides
  // along walls and slopes, and stops at ceilings. First pushes itself out of anything it overlaps.
  // Returns the flags of what it touched; the object's position is updated.
  unsigned move(Vec3 motion) override;
  // True when the last move() ended standing on ground no steeper than slopeLimit.
  bool isGrounded() const override { return grounded_; }
  unsigned collisionFlags() const { return flags_; }
  // Velocity of the last move (its displacement over the frame's delta), m/s.
  Vec3 velocity() const { return velocity_; }

  // Puts the controller at `position` (the object's position) at once.
  void teleport(Vec3 position) override;

  ShapeParams shape() const override;
  void fields(Fields& f) override;

 private:
  bool grounded_ = false;
  unsigned flags_ = None;
  Vec3 velocity_{};
};

}  // namespace engine
