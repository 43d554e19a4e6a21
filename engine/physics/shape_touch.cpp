#include "engine/physics/shape_touch.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Nearer to touching than this (m), the answer is left to Bullet: its iterative tests are only so
// exact, and the two must never disagree.
constexpr btScalar kGuard = 1e-3f;

using Part = TouchPart;

bool toPart(const btCollisionShape* shape, const btTransform& pose, int index, Part& out) {
  out.index = index;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      auto* box = static_cast<const btBoxShape*>(shape);
      out.box = true;
      out.pose = pose;
      out.core = box->getHalfExtentsWithoutMargin();
      out.half = box->getHalfExtentsWithMargin();
      out.radius = box->getMargin();
      return true;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      out.a = out.b = pose.getOrigin();
      out.radius = static_cast<const btSphereShape*>(shape)->getRadius();
      return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* capsule = static_cast<const btCapsuleShape*>(shape);
      btVector3 axis(0, 0, 0);
      axis[capsule->getUpAxis()] = capsule->getHalfHeight();
      out.a = pose * -axis;
      out.b = pose * axis;
      out.radius = capsule->getRadius();
      return true;
    }
    default:
      return false;
  }
}

// The parts of an object; false when one is of a kind answered only by Bullet.
bool partsOf(const btCollisionObject& o, std::vector<Part>& out) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& pose = o.getWorldTransform();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
    out.emplace_back();
    return toPart(shape, pose, -1, out.back());
  }
  auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    out.emplace_back();
    if (!toPart(compound->getChildShape(i), pose * compound->getChildTransform(i), i, out.back())) return false;
  }
  return true;
}

btScalar clamp01(btScalar t) { return std::min<btScalar>(1, std::max<btScalar>(0, t)); }

// Distance between segments p0-p1 and q0-q1 (closest points by the usual clamped solution).
btScalar segmentDistance(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
  const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
  const btScalar tiny = 1e-12f;
  btScalar s = 0, t = 0;
  if (a <= tiny && e <= tiny) return r.length();
  if (a <= tiny) {
    t = clamp01(f / e);
  } else {
    const btScalar c = d1.dot(r);
    if (e <= tiny) {
      s = clamp01(-c / a);
    } else {
      const btScalar b = d1.dot(d2), denom = a * e - b * b;
      s = denom > tiny ? clamp01((b * f - c * e) / denom) : 0;
      t = (b * s + f) / e;
      if (t < 0) t = 0, s = clamp01(-c / a);
      else if (t > 1) t = 1, s = clamp01((b - c) / a);
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).length();
}

// Squared distance from point p to the box [-h, h] (zero inside).
btScalar boxDistance2(const btVector3& p, const btVector3& h) {
  btScalar sum = 0;
  for (int i = 0; i < 3; ++i) {
    btScalar excess = std::fabs(p[i]) - h[i];
    if (excess > 0) sum += excess * excess;
  }
  return sum;
}

// Distance from the segment p0-p1 to the box [-h, h], in the box's frame. The squared distance
// along the segment is a quadratic between the places where the segment crosses a face plane;
// its least value is found on each such stretch.
btScalar segmentBoxDistance(const btVector3& p0, const btVector3& p1, const btVector3& h) {
  const btVector3 d = p1 - p0;
  // A point (a sphere's centre): the stretches below come to its own distance.
  if (d.x() == 0 && d.y() == 0 && d.z() == 0) return std::sqrt(boxDistance2(p0, h));
  btScalar cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) continue;
    for (btScalar plane : {-h[i], h[i]}) {
      btScalar t = (plane - p0[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i)  // a handful: sorted in place
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  btScalar best = std::min(boxDistance2(p0, h), boxDistance2(p1, h));
  for (int k = 0; k + 1 < n; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1];
    if (hi - lo <= 0) continue;
    // On this stretch each axis is either inside its slab or outside on one side throughout.
    const btVector3 mid = p0 + d * ((lo + hi) / 2);
    btScalar qa = 0, qb = 0;  // the quadratic's t² and t terms (the constant is not needed)
    bool outside = false;
    for (int i = 0; i < 3; ++i) {
      btScalar offset;
      if (mid[i] > h[i]) offset = p0[i] - h[i];
      else if (mid[i] < -h[i]) offset = p0[i] + h[i];
      else continue;
      outside = true;
      qa += d[i] * d[i];
      qb += 2 * d[i] * offset;
    }
    if (!outside) return 0;  // this stretch lies inside the box
    if (qa <= 0) continue;   // the same distance all along: its ends tell it
    const btScalar t = std::min(hi, std::max(lo, -qb / (2 * qa)));
    best = std::min(best, boxDistance2(p0 + d * t, h));
  }
  return std::sqrt(best);
}

// How a box and a segment part stand: their gap on Bullet's shapes (the box's rounded core).
Touch roundOnBox(const Part& box, const Part& round) {
  const btVector3 a = box.pose.invXform(round.a), b = box.pose.invXform(round.b);
  const btScalar gap = segmentBoxDistance(a, b, box.core) - box.radius - round.radius;
  if (gap > kGuard) return Touch::Apart;
  if (gap < -kGuard) return Touch::Touching;
  return Touch::Unsure;
}

Touch roundOnRound(const Part& x, const Part& y) {
  const btScalar cores = segmentDistance(x.a, x.b, y.a, y.b);
  const btScalar gap = cores - x.radius - y.radius;
  if (gap > kGuard) return Touch::Apart;
  if (gap < -kGuard) return Touch::Touching;
  return Touch::Unsure;
}

// Two boxes: apart when a face of either separates them (Bullet always tries those); every other
// case is left to Bullet.
Touch boxOnBox(const Part& x, const Part& y) {
  const btMatrix3x3& bx = x.pose.getBasis();
  const btMatrix3x3& by = y.pose.getBasis();
  const btVector3 between = y.pose.getOrigin() - x.pose.getOrigin();
  for (int side = 0; side < 2; ++side) {
    const btMatrix3x3& own = side == 0 ? bx : by;
    const btMatrix3x3& other = side == 0 ? by : bx;
    const btVector3& ownHalf = side == 0 ? x.half : y.half;
    const btVector3& otherHalf = side == 0 ? y.half : x.half;
    for (int i = 0; i < 3; ++i) {
      const btVector3 axis = own.getColumn(i);
      btScalar reach = ownHalf[i];
      for (int j = 0; j < 3; ++j) reach += otherHalf[j] * std::fabs(axis.dot(other.getColumn(j)));
      if (std::fabs(axis.dot(between)) - reach > kGuard) return Touch::Apart;
    }
  }
  return Touch::Unsure;
}

Touch partsTouch(const Part& x, const Part& y) {
  if (x.box && y.box) return boxOnBox(x, y);
  if (x.box) return roundOnBox(x, y);
  if (y.box) return roundOnBox(y, x);
  return roundOnRound(x, y);
}

}  // namespace

void takeParts(const btCollisionObject& o, TouchParts& out) {
  out.parts.clear();
  out.simple = partsOf(o, out.parts);
}

Touch quickTouch(const btCollisionObject& a, const btCollisionObject& b, std::vector<std::pair<int, int>>& touches) {
  thread_local TouchParts partsA, partsB;
  takeParts(a, partsA);
  takeParts(b, partsB);
  return quickTouch(partsA, partsB, touches);
}

Touch quickTouch(const TouchParts& partsA, const TouchParts& partsB, std::vector<std::pair<int, int>>& touches) {
  touches.clear();
  if (!partsA.simple || !partsB.simple) return Touch::Unsure;
  for (const Part& x : partsA.parts)
    for (const Part& y : partsB.parts) {
      Touch t = partsTouch(x, y);
      if (t == Touch::Unsure) {
        touches.clear();
        return Touch::Unsure;
      }
      if (t == Touch::Touching) touches.emplace_back(x.index, y.index);
    }
  return touches.empty() ? Touch::Apart : Touch::Touching;
}

Touch sphereByBox(const btCollisionObject& sphere, const btCollisionObject& other, const btVector3& lo, const btVector3& hi,
                  bool sphereFirst, std::vector<std::pair<int, int>>& touches) {
  const btCollisionShape* own = sphere.getCollisionShape();
  if (own->getShapeType() != SPHERE_SHAPE_PROXYTYPE) return Touch::Unsure;
  // Far beyond the rounding of these sums and of Bullet's box: a part's gap to the sphere is at
  // most the farthest corner's distance less the radius, and at least the box's own distance less it.
  constexpr btScalar kClear = kGuard + btScalar(0.01);
  const btVector3& centre = sphere.getWorldTransform().getOrigin();
  const btScalar radius = static_cast<const btSphereShape*>(own)->getRadius();
  btScalar near2 = 0, far2 = 0;
  for (int k = 0; k < 3; ++k) {
    const btScalar below = lo[k] - centre[k], above = centre[k] - hi[k];
    const btScalar outside = std::max<btScalar>(0, std::max(below, above));
    const btScalar reach = std::max(std::fabs(below), std::fabs(above));
    near2 += outside * outside;
    far2 += reach * reach;
  }
  const btScalar inner = radius - kClear, outer = radius + kClear;
  const bool inside = inner > 0 && far2 <= inner * inner;
  if (!inside && near2 < outer * outer) return Touch::Unsure;
  // The other's parts as partsOf numbers them: one (-1), or a compound's children; each of a kind
  // quickTouch answers.
  auto simple = [](const btCollisionShape* s) {
    const int type = s->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
  };
  const btCollisionShape* shape = other.getCollisionShape();
  int children = -1;
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    children = compound->getNumChildShapes();
    if (children == 0) return Touch::Unsure;
    for (int i = 0; i < children; ++i)
      if (!simple(compound->getChildShape(i))) return Touch::Unsure;
  } else if (!simple(shape)) {
    return Touch::Unsure;
  }
  touches.clear();
  if (!inside) return Touch::Apart;
  if (children < 0) touches.emplace_back(-1, -1);
  for (int i = 0; i < children; ++i) touches.emplace_back(sphereFirst ? -1 : i, sphereFirst ? i : -1);
  return Touch::Touching;
}

bool sweepClear(const btCollisionShape& shape, const btTransform& from, const btVector3& motion, const btCollisionObject& other,
                btScalar clearance) {
  Part mover;
  if (!toPart(&shape, from, -1, mover) || mover.box) return false;
  thread_local std::vector<Part> parts;
  parts.clear();
  if (!partsOf(other, parts)) return false;
  // Every place the moving segment passes lies within half the motion of the segment halfway.
  const btVector3 half = motion * btScalar(0.5);
  const btVector3 midA = mover.a + half, midB = mover.b + half;
  const btScalar spread = half.length();
  for (const Part& p : parts) {
    btScalar gap;
    if (p.box) {
      const btVector3 a = p.pose.invXform(mover.a), b = p.pose.invXform(mover.b);
      const btVector3 m = p.pose.getBasis().transpose() * motion;
      gap = segmentBoxDistance(p.pose.invXform(midA), p.pose.invXform(midB), p.core) - spread;
      // Across each face the swept segment's four corners tell the gap exactly along that axis.
      for (int i = 0; i < 3; ++i) {
        const btScalar lo = std::min({a[i], b[i], a[i] + m[i], b[i] + m[i]});
        const btScalar hi = std::max({a[i], b[i], a[i] + m[i], b[i] + m[i]});
        gap = std::max(gap, std::max(lo - p.core[i], -p.core[i] - hi));
      }
    } else {
      gap = segmentDistance(midA, midB, p.a, p.b) - spread;
    }
    if (gap - p.radius - mover.radius <= clearance) return false;
  }
  return true;
}

}  // namespace engine
