#pragma once
// Whether two collision objects touch, answered from the shapes themselves for the simple kinds
// colliders are made of (boxes, spheres, capsules, and bodies' compounds of them), without
// Bullet's general narrow phase. Trigger pairs ask it every step; most of them are a zone and
// whatever walks through it, and Bullet's deep-penetration test costs far more than the answer.
//
// The answer matches Bullet's own test (a point at distance zero or less): both are worked out on
// the same shapes (a box rounded by its margin, a capsule or sphere as a segment or point with a
// radius). Where the two shapes lie within a millimetre of touching, or a shape is of another
// kind, the answer is Unsure and the caller asks Bullet.
#include <utility>
#include <vector>

#include <LinearMath/btScalar.h>
#include <LinearMath/btTransform.h>

class btCollisionObject;
class btCollisionShape;

namespace engine {

enum class Touch { Apart, Touching, Unsure };

// One convex part of an object's shape, in world space: a box (its core, rounded by its margin)
// or a segment with a radius (a capsule; a sphere is a segment of no length).
struct TouchPart {
  bool box = false;
  btTransform pose;          // box
  btVector3 core{0, 0, 0};   // box: half extents inside the rounding
  btVector3 half{0, 0, 0};   // box: half extents as built (rounding included)
  btVector3 a{0, 0, 0}, b{0, 0, 0};  // segment ends
  btScalar radius = 0;       // rounding of the box, or the segment's radius
  int index = -1;            // child index within a compound
};

// An object's parts as quickTouch reads them. A caller may keep them while the object is neither
// moved nor reshaped: a zone met by several things at once is then taken apart once.
struct TouchParts {
  std::vector<TouchPart> parts;
  bool simple = false;  // every part is of a kind answered here
};
void takeParts(const btCollisionObject& o, TouchParts& out);
Touch quickTouch(const TouchParts& a, const TouchParts& b, std::vector<std::pair<int, int>>& touches);

// On Touching, `touches` gets each touching pair of parts: the child index within a compound on
// each side (a shape that is not a compound is -1), `a`'s first.
Touch quickTouch(const btCollisionObject& a, const btCollisionObject& b, std::vector<std::pair<int, int>>& touches);

// The same answer, sooner, for a lone sphere (a monster's waking zone) and an object of the kinds
// above whose world box (Bullet's, which holds every part) is [lo, hi], where the box alone tells
// it: the box lies inside the ball, or the ball keeps clear of the box, by more than a centimetre
// beyond the guard. Then every part of the other touches the sphere, or none does, as quickTouch
// would find part by part. Unsure (and `touches` as it was) otherwise. `sphereFirst` tells which
// side `touches` names first.
Touch sphereByBox(const btCollisionObject& sphere, const btCollisionObject& other, const btVector3& lo, const btVector3& hi,
                  bool sphereFirst, std::vector<std::pair<int, int>>& touches);

// Whether a capsule or sphere `shape` swept from `from` along `motion` (world space) stays more
// than `clearance` (m) from `other` all the way: then Bullet's sweep cannot hit it either (it counts
// a hit within a millimetre). False when unsure, or when a shape is of another kind.
bool sweepClear(const btCollisionShape& shape, const btTransform& from, const btVector3& motion, const btCollisionObject& other,
                btScalar clearance);

}  // namespace engine
