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

class btCollisionObject;
class btCollisionShape;
class btTransform;
class btVector3;

namespace engine {

enum class Touch { Apart, Touching, Unsure };

// On Touching, `touches` gets each touching pair of parts: the child index within a compound on
// each side (a shape that is not a compound is -1), `a`'s first.
Touch quickTouch(const btCollisionObject& a, const btCollisionObject& b, std::vector<std::pair<int, int>>& touches);

// Whether a capsule or sphere `shape` swept from `from` along `motion` (world space) stays more
// than `clearance` (m) from `other` all the way: then Bullet's sweep cannot hit it either (it counts
// a hit within a millimetre). False when unsure, or when a shape is of another kind.
bool sweepClear(const btCollisionShape& shape, const btTransform& from, const btVector3& motion, const btCollisionObject& other,
                btScalar clearance);

}  // namespace engine
