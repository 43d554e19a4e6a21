// The character controller: collide-and-slide with capsule sweeps.
//
// A move is a walk across with sliding, then the vertical part. A walk blocked while grounded by
// something low enough for the capsule's lower end to meet once lifted by the step offset is tried
// again so lifted: up, across, down again; it is kept when it lands on walkable ground farther
// along (a step), else the blocked walk stands (a ledge). A walk that only a wall blocks stands.
//
// Each leg sweeps the capsule against the colliders near its path, in the order Bullet's own
// sweep would. Those the shapes alone show cannot stop it (boxes it stays clear of, floors and
// walls it moves along) are passed over, and a floor it already stands on answers for itself.
// Boxes, spheres and capsules are swept by our own exact sums (capsule_sweep.h); Bullet's sweep
// answers for the other kinds.
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/data/fields.h"
#include "engine/physics/capsule_sweep.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_touch.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

constexpr float kSkin = 0.005f;  // gap kept to surfaces, so the next sweep does not start inside
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// A leg of the walk is not swept against what the capsule stays farther than this from (m): Bullet
// counts a hit from a millimetre, and most legs pass the floor beneath by the skin gap.
constexpr btScalar kSweepClearance = 0.003f;
// What the capsule stays this far from (m) cannot hold it inside: an overlap counts from 0.1 mm.
constexpr btScalar kOverlapClearance = 0.0002f;
// A touch this little higher (m) than the lifted capsule's rounded lower end reaches may still
// be met by it: a box's surface lies up to its margin (1 cm) beyond where its core is met.
constexpr btScalar kStepSlack = 0.02f;
// What lies this much farther each way (m) than a move reaches is kept for the moves after it: a
// walk leaves the region after about ten frames.
constexpr btScalar kKeptRoom = 0.5f;

// Whether the character collides with `o` at all: not itself, its own object, a trigger or a
// pair that code told to ignore each other.
bool blocks(const PhysicsWorld::Impl& world, const Record& self, const btCollisionObject* o) {
  const Record* r = recordOf(o);
  if (!r || r == &self || r->trigger || r->owner == self.owner || r->colliders.empty()) return false;
  return !world.ignoresPair(self, *r);
}

// What a move may touch: the colliders whose broadphase boxes meet a box that every leg of the
// move stays inside, gathered by one query of the world's collider grid instead of a tree walk
// per leg: the moving ones first, as Bullet's own sweep walks them first.
struct Nearby {
  Nearby(PhysicsWorld::Impl& w, const Record& self, std::vector<btCollisionObject*>& list) : world(w), self(self), objects(list) {}
  static void visit(void* context, btCollisionObject& o) {
    auto& nearby = *static_cast<Nearby*>(context);
    if (blocks(nearby.world, nearby.self, &o)) nearby.objects.push_back(&o);
  }
  static bool keep(void* context, const btCollisionObject& o) {
    auto& nearby = *static_cast<Nearby*>(context);
    return blocks(nearby.world, nearby.self, &o);
  }
  void gather(const btVector3& lo, const btVector3& hi) {
    ++gathers;
    min = lo;
    max = hi;
    // What the grid keeps near the capsule holds what blocks it; pairs told to ignore each other
    // are rare enough to be asked afresh each time.
    if (world.ignored.empty()) {
      world.colliderGrid.near(world.records, lo, hi, kKeptRoom, self.object.get(), &Nearby::keep, this, objects);
      return;
    }
    objects.clear();
    world.colliderGrid.overlapping(world.records, lo, hi, &Nearby::visit, this);
  }
  bool covers(const btVector3& lo, const btVector3& hi) const {
    return min.x() <= lo.x() && min.y() <= lo.y() && min.z() <= lo.z() && hi.x() <= max.x() && hi.y() <= max.y() && hi.z() <= max.z();
  }
  PhysicsWorld::Impl& world;
  const Record& self;
  btVector3 min{0, 0, 0}, max{0, 0, 0};
  std::vector<btCollisionObject*>& objects;
  int gathers = 0;
};

// A move of a capsule that stood where it is through the last one. Asked the same move again,
// with nothing near it changed (what the collider grid keeps there stands, and the moving
// colliders the move met stand where they were), it would do the same: stand, touching the same.
struct Standing {
  bool valid = false;
  const PhysicsWorld::Impl* world = nullptr;
  const Record* record = nullptr;
  std::uint64_t placed = 0, stamp = 0;
  btVector3 at{0, 0, 0};
  float motion[3] = {0, 0, 0};
  bool wasGrounded = false;
  float stepOffset = 0, slopeLimit = 0;
  unsigned flags = 0;
  std::vector<std::pair<const Record*, std::uint64_t>> moving;  // with their `placed`
};

// The broadphase's node of a collider in the world (the world's broadphase is a tree).
const btDbvtNode& leafOf(const btCollisionObject* o) { return *static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf; }

// How the capsule, moving by `motion` from `centre`, stands to a box where Bullet's answer is
// plain from the shapes alone; the other cases are left to Bullet.
enum class Beside {
  Unknown,
  // Seen from above, the capsule's path stays farther from the box than the sweep's clearance,
  // so it stays so in space too: Bullet's sweep cannot hit it (a tighter test than sweepClear's
  // for the upright boxes walls and floors are made of).
  Clear,
  // Over the flat part of a face parallel to the motion all the way (walking along a floor,
  // dropping past a wall), or level with a box's sides while rising or dropping beside it, and
  // not sunk into it deeper than `sunk` (the shapes' cores stay well apart): the gap stays the
  // same, so Bullet's sweep either finds nothing or touches at once with a normal square to the
  // motion, which counts as moving away. Nothing stops the capsule here.
  Glides,
  // Dropping straight onto the flat part of an upright box's top, above it by less than the skin
  // (by a tenth of a millimetre, far more than the sweep's rounding) and sunk into it by no more
  // than a millimetre: Bullet's sweep meets the face straight up within the skin, so the leg ends
  // where it started, standing on it. Nearly every frame spent walking on a floor ends so.
  Lands,
  // Dropping straight onto the flat part of an upright box's top from higher up: Bullet's sweep
  // meets the face straight up (where exactly is its to say).
  Onto,
};

// Distance from the point (x, z) to the rectangle |x| <= hx, |z| <= hz (0 inside).
btScalar rectDistance(btScalar x, btScalar z, btScalar hx, btScalar hz) {
  const btScalar dx = std::max<btScalar>(0, std::fabs(x) - hx), dz = std::max<btScalar>(0, std::fabs(z) - hz);
  return std::sqrt(dx * dx + dz * dz);
}

// Distance from the segment (x0, z0)-(x1, z1) to that rectangle: 0 when it crosses it, else the
// least of its ends' distances and the rectangle's corners' distances to it.
btScalar segmentRectDistance(btScalar x0, btScalar z0, btScalar x1, btScalar z1, btScalar hx, btScalar hz) {
  const btScalar dx = x1 - x0, dz = z1 - z0;
  // Clip the segment to the rectangle's slabs: what is left lies inside.
  btScalar enter = 0, leave = 1;
  const btScalar from[2] = {x0, z0}, along[2] = {dx, dz}, half[2] = {hx, hz};
  for (int i = 0; i < 2 && enter <= leave; ++i) {
    if (along[i] == 0) {
      if (std::fabs(from[i]) > half[i]) enter = 2;
      continue;
    }
    btScalar t0 = (-half[i] - from[i]) / along[i], t1 = (half[i] - from[i]) / along[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter <= leave) return 0;
  btScalar best = std::min(rectDistance(x0, z0, hx, hz), rectDistance(x1, z1, hx, hz));
  const btScalar length2 = dx * dx + dz * dz;
  for (btScalar cx : {-hx, hx})
    for (btScalar cz : {-hz, hz}) {
      const btScalar t = length2 > 0 ? std::clamp(((cx - x0) * dx + (cz - z0) * dz) / length2, btScalar(0), btScalar(1)) : 0;
      const btScalar ex = x0 + dx * t - cx, ez = z0 + dz * t - cz;
      best = std::min(best, std::sqrt(ex * ex + ez * ez));
    }
  return best;
}

// `sunk` is how deep in a face counts as gliding along it (m).
Beside besideBox(const btConvexShape& shape, const btVector3& centre, const btVector3& motion, const btCollisionObject& o,
                 btScalar sunk = 0.001f) {
  if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE || o.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return Beside::Unknown;
  const auto& capsule = static_cast<const btCapsuleShape&>(shape);
  if (capsule.getUpAxis() != 1) return Beside::Unknown;
  const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
  const btVector3 core = box.getHalfExtentsWithoutMargin();
  const btVector3 face = box.getHalfExtentsWithMargin();  // the rounded box's faces
  const btTransform& pose = o.getWorldTransform();
  const btMatrix3x3& basis = pose.getBasis();
  constexpr btScalar kInset = 0.001f;  // kept inside the flat part of a face
  const btVector3 half(0, capsule.getHalfHeight(), 0);
  // The capsule's core segment and its motion in the box's frame.
  const btVector3 a = pose.invXform(centre - half), b = pose.invXform(centre + half);
  const btVector3 m = motion * basis;
  const btScalar margin = face.x() - core.x();
  // Its up is the world's (it may be turned about the vertical).
  const bool upright = basis[1][0] == 0 && basis[1][1] == 1 && basis[1][2] == 0 && basis[0][1] == 0 && basis[2][1] == 0;
  if (upright && segmentRectDistance(a.x(), a.z(), a.x() + m.x(), a.z() + m.z(), core.x(), core.z()) - margin - capsule.getRadius() >
                      kSweepClearance)
    return Beside::Clear;
  if (upright && motion.x() == 0 && motion.z() == 0) {
    // Rising or dropping beside it, level with its sides all the way: the gap across stays the
    // same, whether a face or an edge is nearest.
    const btScalar lo = std::min(a.y(), a.y() + m.y()), hi = std::max(b.y(), b.y() + m.y());
    if (lo >= -core.y() + kInset && hi <= core.y() - kInset) {
      const btScalar dx = std::max<btScalar>(0, std::fabs(a.x()) - core.x()), dz = std::max<btScalar>(0, std::fabs(a.z()) - core.z());
      if (dx > 0 || dz > 0) return std::sqrt(dx * dx + dz * dz) - margin - capsule.getRadius() >= -sunk ? Beside::Glides : Beside::Unknown;
    }
  }
  for (int k = 0; k < 3; ++k) {
    if (m[k] != 0) continue;
    const bool above = a[k] > core[k] && b[k] > core[k], below = a[k] < -core[k] && b[k] < -core[k];
    if (!above && !below) continue;
    bool flat = true;
    for (int j = 0; j < 3 && flat; ++j) {
      if (j == k) continue;
      const btScalar lo = std::min({a[j], b[j], a[j] + m[j], b[j] + m[j]});
      const btScalar hi = std::max({a[j], b[j], a[j] + m[j], b[j] + m[j]});
      flat = lo >= -core[j] + kInset && hi <= core[j] - kInset;
    }
    if (!flat) continue;
    const btScalar gap = std::min(std::fabs(a[k]), std::fabs(b[k])) - face[k] - capsule.getRadius();
    return gap >= -sunk ? Beside::Glides : Beside::Unknown;
  }
  // Straight down onto the top of an upright box.
  if (!upright || motion.x() != 0 || motion.z() != 0 || motion.y() >= 0) return Beside::Unknown;
  if (std::fabs(a.x()) > core.x() - kInset || std::fabs(a.z()) > core.z() - kInset) return Beside::Unknown;
  const btScalar gap = a.y() - face.y() - capsule.getRadius();
  if (gap < -sunk || -motion.y() < gap + 0.002f) return Beside::Unknown;
  return gap <= kSkin - 0.0001f ? Beside::Lands : Beside::Onto;
}

// The closest hit of one leg, seen as Bullet's sweep sees it but for hits while moving away.
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  Sweep(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to), direction((to - from).normalized()) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;  // moving away from it
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  btVector3 direction;
};

struct Penetration : btCollisionWorld::ContactResultCallback {
  explicit Penetration(const Record& self) : self(self) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int,
                           int) override {
    btScalar d = cp.getDistance();
    if (d >= -1e-4f || d > deepest) return 0;
    deepest = d;
    // Bullet's normal points from the second object toward the first.
    push = (w0->getCollisionObject() == self.object.get() ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
    return 0;
  }
  const Record& self;
  btScalar deepest = 0;
  btVector3 push{0, 0, 0};
};

}  // namespace

unsigned PhysicsWorld::Impl::moveCharacter(ColliderSlot& s, Vec3 motion, bool wasGrounded, float stepOffset, float slopeLimit) {
  Record& rec = *s.record;
  btCollisionShape* own = rec.object->getCollisionShape();
  if (!own || !own->isConvex()) return CharacterController::None;
  auto* capsule = static_cast<btConvexShape*>(own);
  const auto* roundCapsule = own->getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape*>(own) : nullptr;
  btVector3 p = rec.object->getWorldTransform().getOrigin();
  // The capsule never turns: its poses take the unit basis as it stands, not worked out from a
  // quaternion each time (the same numbers).
  const btMatrix3x3& upright = btMatrix3x3::getIdentity();
  unsigned flags = CharacterController::None;
  // The steepest walkable ground's normal height, worked out again only when the limit changes.
  thread_local float limitSeen = -1, walkableSeen = 0;
  if (slopeLimit != limitSeen) {
    limitSeen = slopeLimit;
    walkableSeen = std::cos(clamp(slopeLimit, 0.0f, 90.0f) * kDegToRad) - 1e-4f;
  }
  const float walkable = walkableSeen;
  // The capsule's box about its centre (it never turns): Bullet's own sums for an unturned
  // capsule, without asking the shape each time.
  btVector3 castMin, castMax;
  if (roundCapsule) {
    btVector3 half(roundCapsule->getRadius(), roundCapsule->getRadius(), roundCapsule->getRadius());
    half[roundCapsule->getUpAxis()] = roundCapsule->getRadius() + roundCapsule->getHalfHeight();
    castMin = -half;
    castMax = half;
  } else {
    capsule->getAabb(btTransform::getIdentity(), castMin, castMax);
  }

  auto place = [&](const btVector3& at) {
    ++rec.placed;
    rec.object->setWorldTransform(btTransform(upright, at));
    refreshBox(rec);
  };

  // Every leg stays within this reach of where the move starts: the walk across (twice, when a
  // step is tried, each from the start) no farther than its length any way (a ramp turns it up or
  // down), the step's rise above and its fall back, and the vertical part. A leg outside it gathers
  // again.
  const btScalar stride = btVector3(motion.x, 0, motion.z).length() + 0.02f;
  const btVector3 below(stride, stride + std::max(-motion.y, 0.0f), stride);
  const btVector3 above(stride, stride + std::max(stepOffset, 0.0f) + std::max(motion.y, 0.0f), stride);
  thread_local std::vector<btCollisionObject*> list;  // kept for its capacity
  Nearby nearby(*this, rec, list);
  auto gatherAround = [&](const btVector3& at, const btVector3& down, const btVector3& up) {
    nearby.gather(at + castMin - down, at + castMax + up);
  };
  thread_local Standing standing;
  const float wanted[3] = {motion.x, motion.y, motion.z};
  auto standsAgain = [&] {
    if (!standing.valid || standing.world != this || standing.record != &rec || standing.placed != rec.placed ||
        standing.stamp != colliderGrid.nearStamp() || !ignored.empty() || standing.at != p || standing.wasGrounded != wasGrounded ||
        standing.stepOffset != stepOffset || standing.slopeLimit != slopeLimit || std::memcmp(standing.motion, wanted, sizeof wanted) != 0)
      return false;
    for (const auto& [r, placed] : standing.moving)
      if (r->placed != placed) return false;
    return true;
  };
  if (standsAgain()) return standing.flags;
  const btVector3 startOfMove = p;
  standing.valid = false;

  gatherAround(p, below, above);

  // Out of anything it overlaps first (a door that closed on it, a teleport into a wall): Bullet's
  // own overlap test, asked of the colliders whose broadphase boxes meet the capsule's box.
  for (int i = 0; i < kRecoverIterations; ++i) {
    Penetration test(rec);
    const btTransform& pose = rec.object->getWorldTransform();
    const btDbvtVolume box = btDbvtVolume::FromMM(pose.getOrigin() + castMin, pose.getOrigin() + castMax);
    for (btCollisionObject* o : nearby.objects) {
      if (!Intersect(leafOf(o).volume, box)) continue;
      // Standing on a floor, or against a wall, no deeper than a twentieth of the overlap counted
      // (the shapes' sums alone, so asked first).
      if (besideBox(*capsule, p, btVector3(0, 0, 0), *o, 0.00005f) != Beside::Unknown) continue;
      // Clear of it, even by a hair: no overlap to get out of (the floor a skin's gap beneath).
      if (sweepClear(*capsule, pose, btVector3(0, 0, 0), *o, kOverlapClearance)) continue;
      dynamics.contactPairTest(rec.object.get(), o, test);
    }
    if (test.deepest >= 0) break;
    p += test.push + test.push.normalized() * kSkin;
    place(p);
    gatherAround(p, below, above);
  }

  // The colliders near a leg from `from` to `to` that Bullet's sweep would ask (its broadphase
  // test of the capsule's box along the path, done with the same sums: a box that only grazes
  // the path is left out, as Bullet leaves it), less those the capsule keeps clear of or glides
  // along; in order, into `asked`. Returns the least telling of the rest: Lands when each is a
  // floor it stands on, Onto when each is a floor it drops straight onto, else Unknown.
  thread_local std::vector<btCollisionObject*> asked;  // kept for its capacity
  auto nearLeg = [&](const btVector3& from, const btVector3& to) {
    const btVector3 motion = to - from;
    const btVector3 pad(0.01f, 0.01f, 0.01f);
    btVector3 lo = from + castMin - pad, hi = from + castMax + pad;
    lo.setMin(to + castMin - pad);
    hi.setMax(to + castMax + pad);
    if (!nearby.covers(lo, hi)) {
      const btScalar extra = motion.length() + 0.01f;
      gatherAround(from, btVector3(extra, extra, extra), btVector3(extra, extra, extra));
    }
    const btVector3 dir = motion.normalized();
    btVector3 inverse;
    unsigned signs[3];
    for (int k = 0; k < 3; ++k) {
      inverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
      signs[k] = inverse[k] < btScalar(0);
    }
    const btScalar length = dir.dot(motion);
    const btTransform a(upright, from);
    asked.clear();
    Beside least = Beside::Lands;
    for (btCollisionObject* o : nearby.objects) {
      const btDbvtVolume& volume = leafOf(o).volume;
      const btVector3 bounds[2] = {volume.Mins() - castMax, volume.Maxs() - castMin};
      btScalar entry = 1;
      if (!btRayAabb2(from, inverse, signs, bounds, entry, 0, length)) continue;
      const Beside beside = besideBox(*capsule, from, motion, *o);
      if (beside == Beside::Clear || beside == Beside::Glides) continue;
      const bool onTop = beside == Beside::Lands || beside == Beside::Onto;
      if (!onTop && sweepClear(*capsule, a, motion, *o, kSweepClearance)) continue;
      if (!onTop) least = Beside::Unknown;
      else if (beside == Beside::Onto && least == Beside::Lands) least = Beside::Onto;
      asked.push_back(o);
    }
    return least;
  };

  // Bullet's sweep of the capsule from `from` to `to`, asked of each collider that Bullet's own
  // sweep would ask and that could stop the capsule.
  auto sweepLeg = [&](const btVector3& from, const btVector3& to, Sweep& sweep) {
    const Beside least = nearLeg(from, to);
    if (!asked.empty() && least == Beside::Lands) {
      sweep.m_closestHitFraction = 0;
      sweep.m_hitNormalWorld = btVector3(0, 1, 0);
      sweep.m_hitPointWorld = from + btVector3(0, castMin.y(), 0);  // under its lowest point
      sweep.m_hitCollisionObject = asked.front();
      return;
    }
    const btVector3 motion = to - from;
    const btTransform a(upright, from), b(upright, to);
    for (btCollisionObject* o : asked) {
      // A hit at the very start cannot be bettered (Bullet stops there too).
      if (sweep.m_closestHitFraction == 0) break;
      // Boxes, spheres and capsules by our own exact sums, only as far as the nearest hit so far;
      // Bullet for the rest (meshes, bodies).
      if (roundCapsule) {
        SweepContact contact;
        const SweepAnswer answer = sweepCapsule(*roundCapsule, a, motion, *o, contact, sweep.m_closestHitFraction);
        if (answer == SweepAnswer::Miss) continue;
        if (answer == SweepAnswer::Hit) {
          // As Bullet's sweep keeps the first of equal hits.
          if (contact.fraction < sweep.m_closestHitFraction) {
            sweep.m_closestHitFraction = contact.fraction;
            sweep.m_hitNormalWorld = contact.normal;
            sweep.m_hitPointWorld = contact.point;
            sweep.m_hitCollisionObject = o;
          }
          continue;
        }
      }
      // Only a hit nearer than the nearest so far counts: the rest of the path is not looked at.
      if (sweep.m_closestHitFraction < 1 && sweepClear(*capsule, a, motion * sweep.m_closestHitFraction, *o, kSweepClearance)) continue;
      btCollisionWorld::objectQuerySingle(capsule, a, b, o, o->getCollisionShape(), o->getWorldTransform(), sweep, 0);
    }
  };

  // One leg of collide-and-slide from p; returns what it touched, and lowers `touchLow` to the
  // height of each touch but those above it.
  btScalar touchLow = BT_LARGE_FLOAT;
  auto slide = [&](btVector3 remaining) {
    unsigned touched = CharacterController::None;
    for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i) {
      btVector3 to = p + remaining;
      Sweep sweep(p, to);
      sweepLeg(p, to, sweep);
      if (!sweep.hasHit()) {
        p = to;
        break;
      }
      btScalar length = remaining.length();
      btVector3 dir = remaining / length;
      btScalar travel = std::max<btScalar>(0, sweep.m_closestHitFraction * length - kSkin);
      p += dir * travel;
      btVector3 n = sweep.m_hitNormalWorld.normalized();
      if (n.y() > -0.5f) touchLow = std::min(touchLow, sweep.m_hitPointWorld.y());
      if (n.y() >= walkable) touched |= CharacterController::Below;
      else if (n.y() <= -0.5f) touched |= CharacterController::Above;
      else touched |= CharacterController::Sides;
      remaining *= 1 - sweep.m_closestHitFraction;
      remaining -= n * remaining.dot(n);
      // Landing on walkable ground ends a downward leg: no creeping along the floor.
      if (n.y() >= walkable && dir.y() < -0.99f) break;
    }
    return touched;
  };

  btVector3 across(motion.x, 0, motion.z);
  btVector3 start = p;
  flags |= slide(across);
  // The stride lifted by the step offset meets what the walk met with its rounded lower end only
  // where that was met no higher than the lifted end reaches: there it may ride up over it (a
  // step, a sill, a low edge) or pass over it (a ramp's slope it was slowed by). What the walk met
  // only higher up, the lifted capsule's straight side meets square on, and it holds the lifted
  // stride as it held the walk (a wall).
  const btScalar lowerEnd = roundCapsule ? roundCapsule->getRadius() : BT_LARGE_FLOAT;
  const bool rise = touchLow <= start.y() + castMin.y() + stepOffset + lowerEnd + kStepSlack;
  if (wasGrounded && stepOffset > 0 && (flags & CharacterController::Sides) && rise) {
    // Blocked while walking by something low: try the same stride lifted by the step offset, and
    // keep it only when it lands on walkable ground and gets farther (a step, not a ledge).
    btVector3 blocked = p;
    p = start;
    slide(btVector3(0, stepOffset, 0));
    btScalar raised = p.y() - start.y();
    unsigned lifted = slide(across);
    btVector3 dir = across.normalized();
    auto farther = [&] { return (p - start).dot(dir) > (blocked - start).dot(dir) + 1e-4f; };
    // Coming straight down onto a floor, or onto nothing, the landing adds nothing across: when the
    // stride has not got farther by then, it is a wall, and where the landing ends does not matter.
    const Beside drop = raised > 0 ? nearLeg(p, p - btVector3(0, raised, 0)) : Beside::Unknown;
    const bool straight = drop != Beside::Unknown;
    unsigned landing = straight && !farther() ? CharacterController::None : slide(btVector3(0, -raised, 0));
    if ((landing & CharacterController::Below) && farther()) flags = (flags & ~CharacterController::Sides) | lifted | landing;
    else p = blocked;
  }
  if (motion.y > 0) flags |= slide(btVector3(0, motion.y, 0));
  if (motion.y < 0) flags |= slide(btVector3(0, motion.y, 0));
  // Standing still (against a wall, or not walking) leaves Bullet's object as it is.
  if (p != rec.object->getWorldTransform().getOrigin()) place(p);
  // One gather (none again after a push out of a wall, or for a long leg) and no move: the next
  // move may be answered so, while nothing near changes.
  if (p == startOfMove && nearby.gathers == 1 && ignored.empty()) {
    standing.valid = true;
    standing.world = this;
    standing.record = &rec;
    standing.placed = rec.placed;
    standing.stamp = colliderGrid.nearStamp();
    standing.at = p;
    std::memcpy(standing.motion, wanted, sizeof wanted);
    standing.wasGrounded = wasGrounded;
    standing.stepOffset = stepOffset;
    standing.slopeLimit = slopeLimit;
    standing.flags = flags;
    standing.moving.clear();
    for (const btCollisionObject* o : nearby.objects)
      if (const Record* r = recordOf(o); r->isMoving()) standing.moving.emplace_back(r, r->placed);
  }
  return flags;
}

unsigned CharacterController::move(Vec3 motion) {
  Transform& t = transform();
  Vec3 start = t.position();
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) motion = Vec3{};
  if (world_ && slot_) world_->impl().syncPoses();
  if (!isInWorld() || !slot_->record || !slot_->record->inWorld) {
    t.setPosition(start + motion);
    flags_ = None;
    grounded_ = false;
  } else {
    PhysicsWorld::Impl& w = world_->impl();
    ColliderSlot& s = *slot_;
    if (s.params != shape() || !sameScale(s.scale, t.lossyScale())) w.rebuildLone(*s.record);
    flags_ = w.moveCharacter(s, motion, grounded_, stepOffset, slopeLimit);
    grounded_ = (flags_ & Below) != 0;
    Vec3 centre = fromBt(s.record->object->getWorldTransform().getOrigin());
    t.setPosition(centre - scale(center, t.lossyScale()));
    s.record->poseVersion = t.poseVersion();
  }
  float dt = runtime().time().delta();
  velocity_ = dt > 0 ? (t.position() - start) / dt : Vec3{};
  return flags_;
}

void CharacterController::teleport(Vec3 position) {
  transform().setPosition(position);
  grounded_ = false;
  if (isInWorld() && slot_->record) world_->impl().syncRecordPose(*slot_->record);
}

ShapeParams CharacterController::shape() const {
  ShapeParams p;
  p.kind = ShapeKind::Capsule;
  p.center = center;
  p.radius = radius;
  p.height = height;
  p.direction = 1;
  return p;
}

void CharacterController::fields(Fields& f) {
  f("height", height);
  f("radius", radius);
  f("center", center);
  f("stepOffset", stepOffset);
  f("slopeLimit", slopeLimit);
}

}  // namespace engine
