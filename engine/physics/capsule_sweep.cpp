#include "engine/physics/capsule_sweep.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The sums run in double: a touch is a root of a quadratic whose terms cancel near grazing, and
// float rounding there is of the order of the skin the controller keeps.
struct D3 {
  double x = 0, y = 0, z = 0;
  double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator-(D3 a) { return {-a.x, -a.y, -a.z}; }
D3 operator*(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
D3 d3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 bt(D3 v) { return {btScalar(v.x), btScalar(v.y), btScalar(v.z)}; }

// An axis-aligned box, for passing over the features a motion cannot reach.
struct Bounds {
  D3 lo, hi;
  // The box around the points p and p + m, and q and q + m, grown by r.
  static Bounds swept(D3 p, D3 q, D3 m, double r) {
    Bounds b;
    for (int k = 0; k < 3; ++k) {
      b.lo[k] = std::min({p[k], q[k], p[k] + m[k], q[k] + m[k]}) - r;
      b.hi[k] = std::max({p[k], q[k], p[k] + m[k], q[k] + m[k]}) + r;
    }
    return b;
  }
  bool contains(D3 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z; }
  // Whether it meets the box's edge along axis k through `c` (at -h[k] on that axis).
  bool meetsEdge(D3 c, int k, double length) const {
    for (int j = 0; j < 3; ++j) {
      const double from = c[j], to = j == k ? c[j] + length : c[j];
      if (to < lo[j] || from > hi[j]) return false;
    }
    return true;
  }
};

// A glancing touch: the motion runs square to the normal within this (as the controller counts
// moving away from what it touches).
constexpr double kGlancing = 1e-4;

// The earliest touch offered so far, in the frame the sums run in. `core` is the touching point
// of the other shape's core (its surface lies a rounding further along the normal).
struct Earliest {
  double fraction = 1;
  bool found = false;
  D3 normal, core;
  void offer(double t, D3 n, D3 at) {
    if (!(t >= 0) || t > fraction || (found && t == fraction)) return;
    fraction = t;
    found = true;
    normal = n;
    core = at;
  }
};

// The point p + t m entering the sphere about c of radius r: the entering root, when p starts
// outside it and moves toward it. The touch's normal points from c toward the moving point.
void pointSphere(D3 p, D3 m, D3 c, double r, bool flip, Earliest& out) {
  const D3 w = p - c;
  const double b = dot(w, m), cc = dot(w, w) - r * r;
  if (cc <= 0 || b >= 0) return;
  const double a = dot(m, m), disc = b * b - a * cc;
  if (disc < 0) return;
  const double t = (-b - std::sqrt(disc)) / a;
  if (t > out.fraction) return;
  const D3 n = (w + m * t) * (1 / r);
  // Flipped, p is a point of the other shape moving toward the capsule's end sphere at c.
  if (flip) out.offer(t, -n, p);
  else out.offer(t, n, c);
}

// The point p + t m entering the side of the cylinder of radius r about c + w e, w in [0, length]
// (e a unit vector). A point that starts inside the endless cylinder is left to the spheres and
// faces at its ends: it can only reach the side through them.
void pointCylinder(D3 p, D3 m, D3 c, D3 e, double length, double r, bool flip, Earliest& out) {
  const D3 w0 = p - c;
  const D3 wp = w0 - e * dot(w0, e), mp = m - e * dot(m, e);
  const double a = dot(mp, mp);
  if (a < 1e-18) return;
  const double b = dot(wp, mp), cc = dot(wp, wp) - r * r;
  if (cc <= 0 || b >= 0) return;
  const double disc = b * b - a * cc;
  if (disc < 0) return;
  const double t = (-b - std::sqrt(disc)) / a;
  if (t > out.fraction) return;
  const double along = dot(w0 + m * t, e);
  if (along < 0 || along > length) return;
  const D3 axis = c + e * along;
  const D3 n = (w0 + m * t - e * along) * (1 / r);
  if (flip) out.offer(t, -n, p);
  else out.offer(t, n, axis);
}

// The moving segment a + s u + t m (s in [0, 1]) meeting the fixed segment c + w e (w in [0, 1])
// at distance r between points inside both: the lines' gap along their common normal is linear in
// t. Parallel segments are left to their ends.
void segmentSegment(D3 a, D3 u, D3 m, D3 c, D3 e, double r, Earliest& out) {
  D3 n = cross(u, e);
  const double n2 = dot(n, n);
  if (n2 < 1e-12 * dot(u, u) * dot(e, e) || n2 <= 0) return;
  n = n * (1 / std::sqrt(n2));
  const double gap = dot(a - c, n), closing = dot(m, n);
  if (std::fabs(gap) <= r) return;  // within reach of the lines at the start: other features decide
  double t;
  if (gap > 0) {
    if (closing >= 0) return;
    t = (r - gap) / closing;
  } else {
    if (closing <= 0) return;
    t = (-r - gap) / closing;
  }
  if (t > out.fraction) return;
  const D3 rel = a + m * t - c;
  const double uu = dot(u, u), ue = dot(u, e), ee = dot(e, e), ur = dot(u, rel), er = dot(e, rel);
  const double den = uu * ee - ue * ue;
  if (!(den > 0)) return;
  const double s = (ue * er - ee * ur) / den, w = (uu * er - ue * ur) / den;
  if (s < 0 || s > 1 || w < 0 || w > 1) return;
  out.offer(t, gap > 0 ? n : -n, c + e * w);
}

// The moving point p + t m against the capsule c0-c1 of radius r (its side and its ends).
void pointCapsule(D3 p, D3 m, D3 c0, D3 c1, double r, bool flip, Earliest& out) {
  const D3 e = c1 - c0;
  const double length = std::sqrt(dot(e, e));
  if (length > 1e-9) pointCylinder(p, m, c0, e * (1 / length), length, r, flip, out);
  pointSphere(p, m, c0, r, flip, out);
  if (length > 1e-9) pointSphere(p, m, c1, r, flip, out);
}

// The box [-h, h]'s twelve edges: `visit(c, k)` for the edge along axis k from c (at -h[k] on it).
template <class Visit>
void forEachEdge(D3 h, Visit&& visit) {
  for (int k = 0; k < 3; ++k) {
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    for (double si : {-1.0, 1.0})
      for (double sj : {-1.0, 1.0}) {
        D3 c;
        c[k] = -h[k];
        c[i] = si * h[i];
        c[j] = sj * h[j];
        visit(c, k);
      }
  }
}

// The box [-h, h]'s corner `index` (0 to 7).
D3 corner(D3 h, int index) { return {index & 1 ? h.x : -h.x, index & 2 ? h.y : -h.y, index & 4 ? h.z : -h.z}; }

// The moving point p + t m against the box [-h, h] grown by r: the grown box's slabs first (a
// point that never enters them misses), then a face when it enters one's flat part, else the
// rounded edges and corners.
void pointRoundedBox(D3 p, D3 m, D3 h, double r, Earliest& out) {
  double enter = 0, leave = out.fraction;
  int axis = -1;
  for (int k = 0; k < 3; ++k) {
    const double lo = -h[k] - r, hi = h[k] + r;
    if (m[k] == 0) {
      if (p[k] < lo || p[k] > hi) return;
      continue;
    }
    double t0 = (lo - p[k]) / m[k], t1 = (hi - p[k]) / m[k];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) enter = t0, axis = k;
    leave = std::min(leave, t1);
    if (enter > leave) return;
  }
  if (axis >= 0) {
    const D3 q = p + m * enter;
    bool flat = true;
    for (int j = 0; j < 3; ++j)
      if (j != axis && std::fabs(q[j]) > h[j]) flat = false;
    if (flat) {
      D3 n, at = q;
      n[axis] = m[axis] > 0 ? -1 : 1;
      at[axis] = n[axis] * h[axis];
      out.offer(enter, n, at);
      return;
    }
  }
  // Only the edges and corners within reach of the point's path so far.
  const Bounds reach = Bounds::swept(p, p, m * out.fraction, r);
  forEachEdge(h, [&](D3 c, int k) {
    D3 e;
    e[k] = 1;
    if (reach.meetsEdge(c, k, 2 * h[k])) pointCylinder(p, m, c, e, 2 * h[k], r, false, out);
  });
  for (int i = 0; i < 8; ++i) {
    const D3 c = corner(h, i);
    if (reach.contains(c)) pointSphere(p, m, c, r, false, out);
  }
}

double clamp01(double t) { return std::min(1.0, std::max(0.0, t)); }

// Closest points of the segments p0 + s d1 and q0 + t d2 (s, t in [0, 1]).
void closestOfSegments(D3 p0, D3 d1, D3 q0, D3 d2, D3& onP, D3& onQ) {
  const D3 r = p0 - q0;
  const double a = dot(d1, d1), e = dot(d2, d2), f = dot(d2, r);
  double s = 0, t = 0;
  if (a <= 1e-18 && e <= 1e-18) {
  } else if (a <= 1e-18) {
    t = clamp01(f / e);
  } else {
    const double c = dot(d1, r);
    if (e <= 1e-18) {
      s = clamp01(-c / a);
    } else {
      const double b = dot(d1, d2), den = a * e - b * b;
      s = den > 1e-18 ? clamp01((b * f - c * e) / den) : 0;
      t = (b * s + f) / e;
      if (t < 0) t = 0, s = clamp01(-c / a);
      else if (t > 1) t = 1, s = clamp01((b - c) / a);
    }
  }
  onP = p0 + d1 * s;
  onQ = q0 + d2 * t;
}

D3 clampToBox(D3 p, D3 h) { return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)}; }

// Closest points of the segment p0 + s d (s in [0, 1]) and the box [-h, h]. The squared distance
// along the segment is a quadratic between the places where it crosses a face plane: the least
// of each stretch's least values.
void closestOfSegmentBox(D3 p0, D3 d, D3 h, D3& onSegment, D3& onBox) {
  double cuts[8];
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int k = 0; k < 3; ++k) {
    if (d[k] == 0) continue;
    for (double side : {-h[k], h[k]}) {
      const double s = (side - p0[k]) / d[k];
      if (s > 0 && s < 1) cuts[n++] = s;
    }
  }
  std::sort(cuts, cuts + n);
  double best = -1, bestS = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const D3 mid = p0 + d * ((cuts[i] + cuts[i + 1]) / 2);
    // On this stretch each axis is either inside its slab or past one face plane.
    double num = 0, den = 0;
    for (int k = 0; k < 3; ++k) {
      const double bound = mid[k] > h[k] ? h[k] : mid[k] < -h[k] ? -h[k] : NAN;
      if (std::isnan(bound)) continue;
      num -= (p0[k] - bound) * d[k];
      den += d[k] * d[k];
    }
    const double s = std::clamp(den > 0 ? num / den : cuts[i], cuts[i], cuts[i + 1]);
    const D3 at = p0 + d * s;
    const D3 gap = at - clampToBox(at, h);
    const double g2 = dot(gap, gap);
    if (best < 0 || g2 < best) best = g2, bestS = s;
  }
  onSegment = p0 + d * bestS;
  onBox = clampToBox(onSegment, h);
}

// At the start: `gap` from the other core's nearest point to the capsule's. Returns true when the
// start decides the answer (touching or overlapping already), with that answer in `answer`.
bool startDecides(D3 onCapsule, D3 onOther, double r, D3 m, SweepAnswer& answer, Earliest& out) {
  const D3 gap = onCapsule - onOther;
  const double g2 = dot(gap, gap);
  if (g2 > r * r) return false;
  if (g2 < 1e-14) {
    answer = SweepAnswer::Unsure;  // the cores cross: no plain normal to push along
    return true;
  }
  const D3 n = gap * (1 / std::sqrt(g2));
  const double speed = std::sqrt(dot(m, m));
  if (dot(n, m) >= -kGlancing * speed) {
    answer = SweepAnswer::Miss;
    return true;
  }
  out.offer(0, n, onOther);
  answer = SweepAnswer::Hit;
  return true;
}

// A sphere's or capsule's core segment c0-c1 about its origin (a sphere is a capsule of no
// length), turned as it stands at `pose`, and its radius.
void roundCore(const btCollisionShape& shape, const btTransform& pose, D3& c0, D3& c1, double& radius) {
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    c0 = c1 = D3{};
    radius = static_cast<const btSphereShape&>(shape).getRadius();
    return;
  }
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  btVector3 h(0, 0, 0);
  h[capsule.getUpAxis()] = capsule.getHalfHeight();
  c1 = d3(pose.getBasis() * h);
  c0 = -c1;
  radius = capsule.getRadius();
}

}  // namespace

SweepAnswer sweepCapsule(const btCapsuleShape& capsule, const btTransform& from, const btVector3& motion, const btCollisionObject& other,
                         SweepContact& contact, btScalar within) {
  const btCollisionShape* shape = other.getCollisionShape();
  const int type = shape->getShapeType();
  if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return SweepAnswer::Unsure;
  const btTransform& pose = other.getWorldTransform();
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btVector3 axis = from.getBasis() * half;
  // Into the collider's frame (a box's), or about its origin (the round kinds, whose sums do not
  // turn): the numbers stay small and the box's faces square.
  const bool box = type == BOX_SHAPE_PROXYTYPE;
  auto local = [&](const btVector3& v) { return box ? d3(v * pose.getBasis()) : d3(v); };
  const D3 centre = local(from.getOrigin() - pose.getOrigin()), along = local(axis);
  const D3 a = centre - along, b = centre + along, u = b - a;
  const D3 m = local(motion);
  if (dot(m, m) <= 0) return SweepAnswer::Unsure;

  Earliest out;
  out.fraction = std::min(1.0, std::max(0.0, double(within)));
  SweepAnswer answer = SweepAnswer::Hit;
  double rounding = 0;  // the other shape's own radius: its surface lies this far out from its core
  if (box && along.x == 0 && along.z == 0) {
    // The core stands along one of the box's axes (an upright capsule against the walls and
    // floors, upright or turned about the vertical): the points within the radii of the core are
    // the points within them of its middle point, swept along the core, and the box's core swept
    // so is the box made taller by the core's half length. One moving point against that box
    // grown by the radii answers it all.
    const auto& b3 = static_cast<const btBoxShape&>(*shape);
    const D3 h = d3(b3.getHalfExtentsWithoutMargin());
    const D3 tall{h.x, h.y + std::fabs(along.y), h.z};
    rounding = b3.getMargin();
    const double r = double(capsule.getRadius()) + rounding;
    const Bounds path = Bounds::swept(centre, centre, m * out.fraction, r);
    for (int k = 0; k < 3; ++k)
      if (path.lo[k] > tall[k] || path.hi[k] < -tall[k]) return SweepAnswer::Miss;
    if (!startDecides(centre, clampToBox(centre, tall), r, m, answer, out)) pointRoundedBox(centre, m, tall, r, out);
    // The touching point of the box's own core: the taller box's, moved back along the core.
    out.core.y = std::clamp(out.core.y, -h.y, h.y);
  } else if (box) {
    const auto& b3 = static_cast<const btBoxShape&>(*shape);
    const D3 h = d3(b3.getHalfExtentsWithoutMargin());
    rounding = b3.getMargin();
    const double r = double(capsule.getRadius()) + rounding;
    // The box around the capsule's whole path misses the box's core grown by the radii: so does
    // the capsule (walls and floors beside the path, most of those asked).
    const Bounds path = Bounds::swept(a, b, m * out.fraction, r);
    for (int k = 0; k < 3; ++k)
      if (path.lo[k] > h[k] || path.hi[k] < -h[k]) return SweepAnswer::Miss;
    // Apart at the start by more than the radii along one of the box's axes: not touching yet
    // (a floor stood on a skin's gap below), else the nearest points say.
    bool apart = false;
    for (int k = 0; k < 3 && !apart; ++k) apart = std::min(a[k], b[k]) > h[k] + r || std::max(a[k], b[k]) < -h[k] - r;
    bool decided = false;
    if (!apart) {
      D3 onSegment, onBox;
      closestOfSegmentBox(a, u, h, onSegment, onBox);
      decided = startDecides(onSegment, onBox, r, m, answer, out);
    }
    if (!decided) {
      pointRoundedBox(a, m, h, r, out);
      pointRoundedBox(b, m, h, r, out);
      // The middle of the core against the edges and corners within reach of its path so far.
      const Bounds reach = Bounds::swept(a, b, m * out.fraction, r);
      const double length = std::sqrt(dot(u, u));
      forEachEdge(h, [&](D3 c, int k) {
        D3 e;
        e[k] = 2 * h[k];
        if (reach.meetsEdge(c, k, 2 * h[k])) segmentSegment(a, u, m, c, e, r, out);
      });
      if (length > 1e-9)
        for (int i = 0; i < 8; ++i) {
          const D3 c = corner(h, i);
          if (reach.contains(c)) pointCylinder(c, -m, a, u * (1 / length), length, r, true, out);
        }
    }
  } else {
    D3 c0, c1;
    roundCore(*shape, pose, c0, c1, rounding);
    const double r = double(capsule.getRadius()) + rounding;
    const D3 e = c1 - c0;
    D3 onSegment, onOther;
    closestOfSegments(a, u, c0, e, onSegment, onOther);
    if (!startDecides(onSegment, onOther, r, m, answer, out)) {
      pointCapsule(a, m, c0, c1, r, false, out);
      pointCapsule(b, m, c0, c1, r, false, out);
      const double length = std::sqrt(dot(u, u));
      if (length > 1e-9) {
        pointCylinder(c0, -m, a, u * (1 / length), length, r, true, out);
        if (dot(e, e) > 1e-18) pointCylinder(c1, -m, a, u * (1 / length), length, r, true, out);
        segmentSegment(a, u, m, c0, e, r, out);
      }
    }
  }
  if (answer != SweepAnswer::Hit) return answer;
  if (!out.found) return SweepAnswer::Miss;
  if (dot(out.normal, m) >= -kGlancing * std::sqrt(dot(m, m))) return SweepAnswer::Miss;
  const D3 surface = out.core + out.normal * rounding;
  auto world = [&](D3 v) { return box ? pose.getBasis() * bt(v) : bt(v); };
  contact.fraction = btScalar(out.fraction);
  contact.normal = world(out.normal);
  contact.point = world(surface) + pose.getOrigin();
  return SweepAnswer::Hit;
}

SweepAnswer sweepRay(const btVector3& from, const btVector3& to, const btCollisionShape& other, const btTransform& pose,
                     SweepContact& contact) {
  const btCollisionShape* shape = &other;
  const int type = shape->getShapeType();
  if (type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return SweepAnswer::Unsure;
  D3 c0, c1;
  double r;
  roundCore(*shape, pose, c0, c1, r);
  const D3 p = d3(from - pose.getOrigin()), m = d3(to - from);
  if (dot(m, m) <= 0) return SweepAnswer::Miss;
  D3 onRay, onCore;
  closestOfSegments(p, D3{}, c0, c1 - c0, onRay, onCore);
  if (dot(onRay - onCore, onRay - onCore) <= r * r) return SweepAnswer::Miss;  // starts inside
  Earliest out;
  pointCapsule(p, m, c0, c1, r, false, out);
  if (!out.found) return SweepAnswer::Miss;
  contact.fraction = btScalar(out.fraction);
  contact.normal = bt(out.normal);
  contact.point = bt(out.core + out.normal * r) + pose.getOrigin();
  return SweepAnswer::Hit;
}

}  // namespace engine
