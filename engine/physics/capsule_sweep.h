#pragma once
// The first touch of a capsule moved along a straight line with one collider, worked out from the
// shapes themselves for the kinds the levels are built of: boxes (turned any way), spheres and
// capsules. The player's moves sweep the capsule against walls, floors and furniture every frame,
// and Bullet's iterative time of impact costs many times these sums.
//
// The sums are exact: the capsule's core segment, swept along the motion, against the other
// shape's core grown by both radii (a box's core rounded by its margin plus the capsule's radius:
// its faces moved out, its edges as cylinders, its corners as spheres). The first touch is the
// earliest of the times an end of the segment meets that rounded shape, the segment's middle meets
// one of its edges, or it meets one of its corners. Bullet's answer lies within a millimetre of
// travel before it (it counts a touch from a millimetre off).
#include <LinearMath/btScalar.h>
#include <LinearMath/btVector3.h>

class btCapsuleShape;
class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace engine {

enum class SweepAnswer {
  Miss,    // no touch along the motion, or only one it moves away from
  Hit,     // `contact` holds the first touch
  Unsure,  // another kind of shape, or the cores already cross: ask Bullet
};

struct SweepContact {
  btScalar fraction = 1;         // of the motion, at the first touch
  btVector3 normal{0, 0, 0};     // unit, world space, from the collider toward the capsule
  btVector3 point{0, 0, 0};      // on the collider's surface, world space
};

// The capsule `capsule` at `from` (world space) moved by `motion` against `other`'s shape where it
// stands. A capsule that already touches the collider at the start hits it at fraction 0 when it
// moves into it, and misses it when it moves away; so does a touch whose normal is square to the
// motion within 1e-4 (the motion only grazes it). Only touches up to `within` of the motion count
// (a touch beyond a nearer hit already found is not worked out).
SweepAnswer sweepCapsule(const btCapsuleShape& capsule, const btTransform& from, const btVector3& motion, const btCollisionObject& other,
                         SweepContact& contact, btScalar within = 1);

// A ray (the segment from `from` to `to`, world space) against a sphere or capsule `shape` standing
// at `pose`: where it enters the shape. A ray that starts inside misses it. Unsure for other kinds
// of shape.
SweepAnswer sweepRay(const btVector3& from, const btVector3& to, const btCollisionShape& shape, const btTransform& pose,
                     SweepContact& contact);

}  // namespace engine
