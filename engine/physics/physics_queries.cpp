// Casts and overlaps: rays, segments, sphere sweeps and sphere overlaps.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/capsule_sweep.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/log.h"

namespace engine {

namespace {

// How far an "infinite" cast reaches (m): well past any level the game builds.
constexpr float kFarthest = 100000.0f;
// A sweep that touches at its very start began inside the collider: not a hit.
constexpr btScalar kStartFraction = 1e-6f;

struct QueryFilter {
  const PhysicsWorld::Impl* world;
  LayerMask mask;
  QueryTriggers triggers;
  bool accepts(const btCollisionObject* o) const { return world->accepts(o, mask, triggers); }
};

int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f) : ClosestRayResultCallback(from, to), filter(f) {
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    child = childOf(r.m_localShapeInfo);
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  QueryFilter filter;
  int child = -1;
};

struct RayHitRecord {
  Record* record;
  int child;
  btScalar fraction;
  btVector3 normal;
};

struct AllRays : btCollisionWorld::RayResultCallback {
  explicit AllRays(QueryFilter f) : filter(f) { m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces; }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({recordOf(r.m_collisionObject), childOf(r.m_localShapeInfo), r.m_hitFraction, n});
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going: every hit counts
  }
  QueryFilter filter;
  std::vector<RayHitRecord> hits;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter f) : ClosestConvexResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    if (r.m_hitFraction <= kStartFraction) return m_closestHitFraction;
    child = childOf(r.m_localShapeInfo);
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  QueryFilter filter;
  int child = -1;
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject* self, QueryFilter f) : self(self), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool selfFirst = w0->getCollisionObject() == self;
    Record* r = recordOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject());
    if (r)
      if (ColliderSlot* s = r->slotAt(selfFirst ? index1 : index0)) found.push_back(s);
    return 0;
  }
  const btCollisionObject* self;
  QueryFilter filter;
  std::vector<ColliderSlot*> found;
};

// The closest-hit ray's test of each collider the collider grid hands it. Boxes (the level's walls
// and floors, most of what sight rays meet) are met by an exact slab test, spheres and capsules
// (the player, the monsters) by exact sums, bodies part by part; everything else (meshes) goes to
// Bullet's own test.
struct RayWalk {
  RayWalk(const btVector3& from, const btVector3& to, ClosestRay& result) : from(from), to(to), result(result) {
    fromT.setIdentity();
    fromT.setOrigin(from);
    toT.setIdentity();
    toT.setOrigin(to);
  }
  static btScalar test(void* context, const btCollisionObject& object) {
    auto& walk = *static_cast<RayWalk*>(context);
    walk.process(object);
    return walk.result.m_closestHitFraction;
  }
  void process(const btCollisionObject& object) {
    if (result.m_closestHitFraction == btScalar(0)) return;
    auto* o = const_cast<btCollisionObject*>(&object);
    if (!result.needsCollision(o->getBroadphaseHandle())) return;
    const btCollisionShape* shape = o->getCollisionShape();
    if (!recordOf(o)) return;
    if (own(o, *shape, o->getWorldTransform(), -1)) return;
    // A body's colliders: each part, when all are of the kinds met by our own sums.
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      bool simple = true;
      for (int i = 0; i < compound->getNumChildShapes() && simple; ++i) simple = ownKind(*compound->getChildShape(i));
      if (simple) {
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
          own(o, *compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), i);
        return;
      }
    }
    btCollisionWorld::rayTestSingle(fromT, toT, o, shape, o->getWorldTransform(), result);
  }
  static bool ownKind(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
  }
  // A box by the exact slab test, a sphere or capsule by the exact sums (Bullet's own test stops up
  // to a centimetre short of a round shape); false, and nothing done, for other kinds. `child` is
  // the part's index within a body's compound (-1: not a part).
  bool own(btCollisionObject* o, const btCollisionShape& shape, const btTransform& pose, int child) {
    if (!ownKind(shape)) return false;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
      slab(o, pose, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), child);
      return true;
    }
    SweepContact contact;
    if (sweepRay(from, to, shape, pose, contact) != SweepAnswer::Hit || contact.fraction >= result.m_closestHitFraction) return true;
    result.m_closestHitFraction = contact.fraction;
    result.m_collisionObject = o;
    result.m_hitNormalWorld = contact.normal;
    result.m_hitPointWorld = contact.point;
    result.child = child;
    return true;
  }
  // Ray against a box: the entry fraction of the segment into the box's three slabs. A segment
  // that starts inside does not hit it.
  void slab(const btCollisionObject* o, const btTransform& t, const btVector3& half, int child) {
    const btMatrix3x3& basis = t.getBasis();
    btVector3 p = (from - t.getOrigin()) * basis;  // into the box's frame
    btVector3 d = (to - from) * basis;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(d[i]) < btScalar(1e-12)) {
        if (std::fabs(p[i]) > half[i]) return;  // parallel to this slab and outside it
        continue;
      }
      btScalar a = (-half[i] - p[i]) / d[i], b = (half[i] - p[i]) / d[i];
      if (a > b) std::swap(a, b);
      if (a > enter) enter = a, axis = i;
      leave = std::min(leave, b);
    }
    // Missed, behind the start, started inside, or farther than the nearest hit so far.
    if (axis < 0 || enter > leave || enter < 0 || enter >= result.m_closestHitFraction) return;
    btVector3 n(0, 0, 0);
    n[axis] = d[axis] > 0 ? -1 : 1;
    result.m_closestHitFraction = enter;
    result.m_collisionObject = const_cast<btCollisionObject*>(o);
    result.m_hitNormalWorld = basis * n;
    result.m_hitPointWorld = from.lerp(to, enter);
    result.child = child;
  }
  btVector3 from, to;
  btTransform fromT, toT;
  ClosestRay& result;
};

// Normalises a cast's direction and length; false when the cast can hit nothing.
bool castSpan(Vec3 direction, float maxDistance, Vec3& unit, float& length) {
  float l = direction.length();
  if (!(l > 1e-12f) || !std::isfinite(l) || !(maxDistance > 0)) return false;
  unit = direction / l;
  length = std::isfinite(maxDistance) ? std::min(maxDistance, kFarthest) : kFarthest;
  return true;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool PhysicsWorld::Impl::accepts(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers) const {
  const Record* r = recordOf(o);
  if (!r || r->colliders.empty()) return false;
  // Destroyed this frame: gone for the game already, though its hooks run at the frame's end.
  if (!r->owner->isAlive() || (r->kind != RecordKind::Body && !r->colliders.front()->collider->isAlive())) return false;
  if (r->trigger && triggers == QueryTriggers::Ignore) return false;
  return (mask & (1u << r->owner->layer())) != 0;
}

void PhysicsWorld::Impl::fillHit(RaycastHit& hit, Record* r, int child, Vec3 point, Vec3 normal, float distance) const {
  ColliderSlot* s = r ? r->slotAt(child) : nullptr;
  hit.collider = s ? s->collider : nullptr;
  hit.object = s ? &s->collider->object() : nullptr;
  hit.rigidbody = s ? s->collider->attachedRigidbody() : nullptr;
  hit.point = point;
  hit.normal = normal.normalized();
  hit.distance = distance;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggers triggers) {
  Vec3 unit;
  float length;
  if (!finite(origin) || !castSpan(direction, maxDistance, unit, length)) return false;
  impl_->syncPoses();
  btVector3 from = toBt(origin), to = toBt(origin + unit * length);
  ClosestRay cb(from, to, {impl_.get(), mask, triggers});
  RayWalk walk(from, to, cb);
  impl_->colliderGrid.walk(impl_->records, from, to, &RayWalk::test, &walk);
  if (!cb.hasHit()) return false;
  impl_->fillHit(hit, recordOf(cb.m_collisionObject), cb.child, fromBt(cb.m_hitPointWorld), fromBt(cb.m_hitNormalWorld),
                 float(cb.m_closestHitFraction) * length);
  return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  Vec3 unit;
  float length;
  if (!finite(origin) || !castSpan(direction, maxDistance, unit, length)) return out;
  impl_->syncPoses();
  btVector3 from = toBt(origin), to = toBt(origin + unit * length);
  AllRays cb({impl_.get(), mask, triggers});
  impl_->dynamics.rayTest(from, to, cb);
  // Nearest hit of each collider (a mesh can be crossed many times).
  std::vector<std::pair<ColliderSlot*, RayHitRecord>> best;
  for (const RayHitRecord& h : cb.hits) {
    ColliderSlot* s = h.record ? h.record->slotAt(h.child) : nullptr;
    if (!s) continue;
    auto it = std::find_if(best.begin(), best.end(), [s](auto& e) { return e.first == s; });
    if (it == best.end()) best.emplace_back(s, h);
    else if (h.fraction < it->second.fraction) it->second = h;
  }
  std::sort(best.begin(), best.end(), [](auto& x, auto& y) {
    return x.second.fraction != y.second.fraction ? x.second.fraction < y.second.fraction : x.first->id < y.first->id;
  });
  for (auto& [slot, h] : best) {
    RaycastHit hit;
    float d = float(h.fraction) * length;
    impl_->fillHit(hit, h.record, h.child, origin + unit * d, fromBt(h.normal), d);
    out.push_back(hit);
  }
  return out;
}

bool PhysicsWorld::linecast(Vec3 from, Vec3 to, RaycastHit& hit, LayerMask mask, QueryTriggers triggers) {
  Vec3 d = to - from;
  float l = d.length();
  if (!(l > 1e-12f)) return false;
  return raycast(from, d, hit, l, mask, triggers);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                              QueryTriggers triggers) {
  Vec3 unit;
  float length;
  if (!finite(origin) || !castSpan(direction, maxDistance, unit, length)) return false;
  if (!(radius > 0)) return raycast(origin, direction, hit, maxDistance, mask, triggers);
  impl_->syncPoses();
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), toBt(origin));
  btTransform to(btQuaternion::getIdentity(), toBt(origin + unit * length));
  ClosestSweep cb(from.getOrigin(), to.getOrigin(), {impl_.get(), mask, triggers});
  impl_->dynamics.convexSweepTest(&sphere, from, to, cb, 0);
  if (!cb.hasHit()) return false;
  impl_->fillHit(hit, recordOf(cb.m_hitCollisionObject), cb.child, fromBt(cb.m_hitPointWorld), fromBt(cb.m_hitNormalWorld),
                 float(cb.m_closestHitFraction) * length);
  return hit.collider != nullptr;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (!finite(center) || !(radius > 0)) return out;
  impl_->syncPoses();
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  Overlaps cb(&probe, {impl_.get(), mask, triggers});
  impl_->dynamics.contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(), [](ColliderSlot* a, ColliderSlot* b) { return a->id < b->id; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  for (ColliderSlot* s : cb.found) out.push_back(s->collider);
  return out;
}

}  // namespace engine
