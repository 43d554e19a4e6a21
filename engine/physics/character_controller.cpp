// The character controller: collide-and-slide with capsule sweeps.
//
// A move is a walk across with sliding, then the vertical part. A walk that a wall blocks while
// grounded is tried again lifted by the step offset: up, across, down again; it is kept when it
// lands on walkable ground farther along (a step), else the blocked walk stands (a wall, a ledge).
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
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

struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
  Sweep(const PhysicsWorld::Impl& w, const Record& self, const btConvexShape& shape, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to),
        world(w),
        self(self),
        shape(shape),
        start(btQuaternion::getIdentity(), from),
        motion(to - from),
        direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Record* r = recordOf(o);
    if (!r || r == &self || r->trigger || r->owner == self.owner || r->colliders.empty()) return false;
    if (world.ignoresPair(self, *r)) return false;
    return !sweepClear(shape, start, motion, *o, kSweepClearance);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(direction) >= -1e-4f) return m_closestHitFraction;  // moving away from it
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  const PhysicsWorld::Impl& world;
  const Record& self;
  const btConvexShape& shape;
  btTransform start;
  btVector3 motion;
  btVector3 direction;
};

struct Penetration : btCollisionWorld::ContactResultCallback {
  Penetration(const PhysicsWorld::Impl& w, const Record& self) : world(w), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Record* r = recordOf(o);
    if (!r || r == &self || r->trigger || r->owner == self.owner || r->colliders.empty()) return false;
    if (world.ignoresPair(self, *r)) return false;
    // Clearly apart: no overlap to get out of (the floor a skin's gap beneath).
    thread_local std::vector<std::pair<int, int>> touches;
    return quickTouch(*self.object, *o, touches) != Touch::Apart;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper*, int,
                           int) override {
    btScalar d = cp.getDistance();
    if (d >= -1e-4f || d > deepest) return 0;
    deepest = d;
    // Bullet's normal points from the second object toward the first.
    push = (w0->getCollisionObject() == self.object.get() ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
    return 0;
  }
  const PhysicsWorld::Impl& world;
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
  btVector3 p = rec.object->getWorldTransform().getOrigin();
  const btQuaternion upright = btQuaternion::getIdentity();
  unsigned flags = CharacterController::None;
  const float walkable = std::cos(clamp(slopeLimit, 0.0f, 90.0f) * kDegToRad) - 1e-4f;

  auto place = [&](const btVector3& at) {
    ++rec.placed;
    rec.object->setWorldTransform(btTransform(upright, at));
    if (rec.inWorld) dynamics.updateSingleAabb(rec.object.get());
  };

  // Out of anything it overlaps first (a door that closed on it, a teleport into a wall).
  for (int i = 0; i < kRecoverIterations; ++i) {
    Penetration test(*this, rec);
    dynamics.contactTest(rec.object.get(), test);
    if (test.deepest >= 0) break;
    p += test.push + test.push.normalized() * kSkin;
    place(p);
  }

  // One leg of collide-and-slide from p; returns what it touched.
  auto slide = [&](btVector3 remaining) {
    unsigned touched = CharacterController::None;
    for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i) {
      btVector3 to = p + remaining;
      Sweep sweep(*this, rec, *capsule, p, to);
      dynamics.convexSweepTest(capsule, btTransform(upright, p), btTransform(upright, to), sweep, 0);
      if (!sweep.hasHit()) {
        p = to;
        break;
      }
      btScalar length = remaining.length();
      btVector3 dir = remaining / length;
      btScalar travel = std::max<btScalar>(0, sweep.m_closestHitFraction * length - kSkin);
      p += dir * travel;
      btVector3 n = sweep.m_hitNormalWorld.normalized();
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
  if (wasGrounded && stepOffset > 0 && (flags & CharacterController::Sides)) {
    // Blocked while walking: try the same stride lifted by the step offset, and keep it only when
    // it lands on walkable ground and gets farther (a step, not a ledge or a wall).
    btVector3 blocked = p;
    p = start;
    slide(btVector3(0, stepOffset, 0));
    btScalar raised = p.y() - start.y();
    unsigned lifted = slide(across);
    unsigned landing = slide(btVector3(0, -raised, 0));
    btVector3 dir = across.normalized();
    bool farther = (p - start).dot(dir) > (blocked - start).dot(dir) + 1e-4f;
    if ((landing & CharacterController::Below) && farther) flags = (flags & ~CharacterController::Sides) | lifted | landing;
    else p = blocked;
  }
  if (motion.y > 0) flags |= slide(btVector3(0, motion.y, 0));
  if (motion.y < 0) flags |= slide(btVector3(0, motion.y, 0));
  place(p);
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
