// The physics world: registration of colliders and bodies, pose and shape sync, the fixed step.
//
// Index
//   Impl set-up            Bullet objects, the pair filter, the near callback
//   registration           colliders and bodies joining and leaving; records built and rebuilt
//   sync                   shapes, membership and poses taken from the components and transforms
//   step                   velocity integration (our drag law), Bullet's step, write-back
//   PhysicsWorld           the public face
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

bool isCharacter(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

bool sameScale(Vec3 a, Vec3 b) {
  auto near = [](float x, float y) { return std::abs(x - y) <= 1e-5f * std::max(1.0f, std::max(std::abs(x), std::abs(y))); };
  return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

namespace {

std::pair<const Collider*, const Collider*> orderedPair(const Collider* a, const Collider* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Bodies whose speeds stay below these (m/s, rad/s) for kStillSecondsToSleep fall asleep. A prop
// that has come to rest is asleep within a third of a second, as a player expects of it; waiting
// longer only keeps the full step running for boxes that lie still (every piece of meat a level
// lays out would cost it for the first seconds of the level).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kStillSecondsToSleep = 0.3f;
constexpr float kMinimumMass = 1e-4f;
// How much larger than its collider (m, each way) the broad phase's box of a moving zone (or,
// while no dynamic body is in the world, of any moving lone collider) is made, so that small moves
// stay inside it.
constexpr btScalar kMovingBoxRoom = 0.25f;
// How much farther the player's capsule's box reaches the way it walked out of the last one (m):
// a walk goes on mostly the same way, and leaves a box led so about three times less often. Its
// pairs are only candidates for the exact tests after the step (the zones it may be in).
constexpr btScalar kCharacterBoxLead = 0.5f;

// Whether Bullet would count a collision object as awake for a pair: a static trigger sleeps (its box
// is never refreshed) but keeps watching for what enters it, a dynamic body asleep in it included.
bool awake(const Record& r) { return r.object->isActive() || (r.trigger && !r.isMoving()); }

// Whether anything can come of two records' boxes overlapping. Two static colliders never touch (a
// level's zones lie across its walls and floors), and a zone that moves notices only what moves or
// is a zone itself: a monster's waking zone sweeping through the house would otherwise be tested
// against every wall, floor and cupboard it passes. Solid pairs count only with a dynamic body:
// nothing else is pushed or fires a collision hook (a door against its frame, the player, who
// sweeps on its own, against a wall).
// What it looks at (trigger, moving, dynamic) changes only where the record's pairs are made anew.
bool pairMatters(const Record& a, const Record& b) {
  if (!a.isMoving() && !b.isMoving()) return false;
  if (!a.trigger && !b.trigger) return a.isDynamic() || b.isDynamic();
  auto movingZoneOnStaticSolid = [](const Record& zone, const Record& other) {
    return zone.trigger && zone.isMoving() && !other.trigger && !other.isMoving();
  };
  return !movingZoneOnStaticSolid(a, b) && !movingZoneOnStaticSolid(b, a);
}

// Trigger pairs skip Bullet's narrow phase: they are only noted here and tested exactly after the
// step (a contact manifold's cached points can lag behind a shape that slides through a trigger).
// Pairs without a dynamic body skip it too: nothing is pushed and no collision hook fires for them,
// and a level's furniture (kinematic doors and drawers against their static carcasses) would
// otherwise cost a box-box test per pair every step. The pair filter keeps such pairs out of the
// broad phase's list in the first place (pairMatters).
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  Record* ra = recordOf(a);
  Record* rb = recordOf(b);
  if ((ra && ra->trigger) || (rb && rb->trigger)) {
    if (ra && rb && !pairMatters(*ra, *rb)) return;
    if (ra && rb && (awake(*ra) || awake(*rb)) && a->checkCollideWith(b) && b->checkCollideWith(a))
      static_cast<PhysicsWorld::Impl::Dispatcher&>(dispatcher).impl->triggerCandidates.emplace_back(ra, rb);
    return;
  }
  if (!(ra && ra->isDynamic()) && !(rb && rb->isDynamic())) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Vec3 localInertiaOf(btCompoundShape* compound, float mass) {
  btVector3 inertia(0, 0, 0);
  if (compound && compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
  else inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a half-metre ball
  return fromBt(inertia);
}

}  // namespace

// ---------------------------------------------------------------- Impl set-up

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  dynamics.setGravity(btVector3(0, 0, 0));  // gravity is part of our own velocity step
  gDeactivationTime = kStillSecondsToSleep;  // Bullet's, for every world: each is set alike
  // A body at rest sinks this far (m) into what it rests on, and stays so. Pushed out all the way,
  // a box resting on a box ends a hair above it now and then, drops a whole step's fall back onto
  // it and starts its still time before sleep again: a piece of meat on the ground floor
  // never fell asleep.
  dynamics.getSolverInfo().m_linearSlop = 0.0005f;
  // The solver stops going over the contacts once a pass changes their speeds by under a millimetre
  // a second (the threshold is on its squared speed changes): a box resting on a floor is settled
  // within a few passes, and the rest of its ten would change nothing a player could see.
  dynamics.getSolverInfo().m_leastSquaresResidualThreshold = 1e-6f;
  // Only what can move needs its box refreshed each step: sleeping static colliders never move
  // (one that code moves is refreshed when it is moved, and counts as moving from then on).
  dynamics.setForceUpdateAllAabbs(false);
  // The broad phase files colliders that stood still through a step in its tree of resting ones,
  // and re-balances that tree a little at each step after one joins it: by default a hundredth of
  // its nodes a step. A moving collider that pauses (a door, the player, a monster) joins it every
  // few steps, so it would be re-balanced all the time, for a level whose walls never move; one
  // node a step keeps it in shape.
  broadphase.m_fupdates = 0;
  broadphase.grid = &colliderGrid;
  dynamics.getPairCache()->setOverlapFilterCallback(&filter);
  dispatcher.setNearCallback(&nearCallback);
}

PhysicsWorld::Impl::~Impl() {
  settleLeavers();
  for (auto& r : records) {
    removeFromWorld(*r);
    unwatch(*r);
  }
  broadphase.grid = nullptr;  // the grid goes before Bullet's world
  for (auto& s : colliders) {
    s->collider->world_ = nullptr;
    s->collider->slot_ = nullptr;
  }
  for (auto& b : bodies) {
    b->body->world_ = nullptr;
    b->body->slot_ = nullptr;
  }
}

void PhysicsWorld::Impl::Dynamics::updateAabbs() {
  // As Bullet's own, for what its step moves: the awake bodies that are neither static nor
  // kinematic.
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (o->isActive() && !o->isStaticOrKinematicObject()) updateSingleAabb(o);
  }
}

bool PhysicsWorld::Impl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  Record* a = recordOf(static_cast<btCollisionObject*>(p0->m_clientObject));
  Record* b = recordOf(static_cast<btCollisionObject*>(p1->m_clientObject));
  if (!a || !b) return true;
  if (a == b || a->owner == b->owner) return false;
  return pairMatters(*a, *b) && !impl->ignoresPair(*a, *b);
}

bool PhysicsWorld::Impl::ignoresPair(const Record& a, const Record& b) const {
  if (ignored.empty()) return false;
  for (ColliderSlot* x : a.colliders)
    for (ColliderSlot* y : b.colliders) {
      if (ignored.count(orderedPair(x->collider, y->collider))) return true;
    }
  return false;
}

// ---------------------------------------------------------------- registration

BodySlot* PhysicsWorld::Impl::bodyOn(const Object& o) const {
  for (auto& b : bodies)
    if (b->record && &b->body->object() == &o) return b.get();
  return nullptr;
}

bool PhysicsWorld::Impl::wantsBody(const ColliderSlot& s) const {
  const Collider& c = *s.collider;
  if (c.isTrigger || s.character) return false;
  BodySlot* b = bodyOn(c.object());
  if (!b) return false;
  ShapeParams p = c.shape();
  // A kinematic body's triangle mesh stays a triangle mesh: it follows the transform anyway.
  if (p.kind == ShapeKind::Mesh && !p.convex && b->body->isKinematic) return false;
  return true;
}

Record& PhysicsWorld::Impl::makeRecord(RecordKind kind, Object& o) {
  auto r = std::make_unique<Record>();
  r->kind = kind;
  r->owner = &o;
  r->poseVersion = o.transform().poseVersion();
  r->seq = nextRecordSeq++;
  watch(*r);
  unsettled.push_back(r.get());
  records.push_back(std::move(r));
  return *records.back();
}

void PhysicsWorld::Impl::watch(Record& r) {
  Transform& t = r.owner->transform();
  std::vector<Record*>& list = watched[&t];
  list.push_back(&r);
  t.setPoseWatch(&poseWatch);
}

void PhysicsWorld::Impl::unwatch(Record& r) {
  Transform& t = r.owner->transform();
  auto it = watched.find(&t);
  if (it == watched.end()) return;
  std::erase(it->second, &r);
  if (!it->second.empty()) return;
  watched.erase(it);
  t.setPoseWatch(nullptr);
}

void PhysicsWorld::Impl::destroyRecord(Record* r) {
  if (!r) return;
  removeFromWorld(*r);
  unwatch(*r);
  if (!r->settled) std::erase(unsettled, r);
  for (auto it = records.begin(); it != records.end(); ++it)
    if (it->get() == r) {
      records.erase(it);
      break;
    }
}

void PhysicsWorld::Impl::addToWorld(Record& r) {
  if (r.inWorld || !r.object || !r.object->getCollisionShape()) return;
  if (r.isDynamic() && dynamicInWorld++ == 0) tightenSolidBoxes();
  int group = btBroadphaseProxy::DefaultFilter;
  int mask = btBroadphaseProxy::AllFilter;
  if (r.kind == RecordKind::Body) {
    if (r.children.empty()) mask = 0;  // a body without colliders touches nothing
    dynamics.addRigidBody(r.rigid(), group, mask);
    if (r.kinematic) r.rigid()->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    dynamics.addCollisionObject(r.object.get(), group, mask);
  }
  r.inWorld = true;
  colliderGrid.changed(r);
}

void PhysicsWorld::Impl::removeFromWorld(Record& r) {
  if (!r.inWorld) return;
  if (r.kind == RecordKind::Body) dynamics.removeRigidBody(r.rigid());
  else dynamics.removeCollisionObject(r.object.get());
  if (r.isDynamic()) --dynamicInWorld;
  r.inWorld = false;
  r.roomyBox = false;
  colliderGrid.changed(r);
  triggerCandidates.clear();
}

btTransform PhysicsWorld::Impl::colliderPose(const ColliderSlot& s) const {
  const Transform& t = s.collider->transform();
  if (s.character) {
    // A character stands upright whatever its object's rotation (the unit basis as it stands: the
    // same numbers as one worked out from the unit quaternion).
    return btTransform(btMatrix3x3::getIdentity(), toBt(t.position() + scale(s.params.center, t.lossyScale())));
  }
  return toBt(t.transformPoint(s.params.center), t.rotation());
}

// Sets a lone record's flags from what it is: trigger, static, moved or character.
static void applyLoneFlags(Record& r) {
  btCollisionObject& o = *r.object;
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= r.isMoving() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // Static colliders, triggers too, sleep (nothing to do until something moving comes near, and
  // Bullet does not refresh a sleeping object's box); the rest never do.
  if (r.isMoving()) o.forceActivationState(DISABLE_DEACTIVATION);
  else o.forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::rebuildLone(Record& r) {
  ++r.placed;
  ColliderSlot& s = *r.colliders.front();
  Collider& c = *s.collider;
  s.params = c.shape();
  noteFields(s);
  s.scale = c.transform().lossyScale();
  const bool trigger = c.isTrigger && !s.character;
  const bool kindKept = r.inWorld && r.object && trigger == r.trigger && s.trigger == c.isTrigger;
  s.trigger = c.isTrigger;
  bool changed = false;
  if (kindKept && r.own.shape && reshapeInPlace(*r.own.shape, s.params, s.scale, changed)) {
    // Still in the world as the same kind: a monster whose scale breathes changes its zone's shape
    // every step, and leaving and joining the world each time (or a new shape each time) costs
    // more than the rest of the step. The shape changes in place; the pairs stay, their cached
    // contacts go (as on joining anew).
    if (changed) {
      r.object->setCollisionShape(r.own.shape.get());
      // Only solid pairs with a dynamic body hold cached contacts (the others skip the narrow
      // phase): a zone has none to drop.
      if (anyDynamic() && !r.trigger) dynamics.getPairCache()->cleanProxyFromPairs(r.object->getBroadphaseHandle(), &dispatcher);
    }
    placeLone(r);
    return;
  }
  BuiltShape built = buildShape(s.params, s.scale, false);
  if (!built.shape) {
    log::warnOnce("empty mesh collider", "A mesh collider has no mesh or no triangles; it takes no part in physics");
  }
  if (kindKept && built.shape) {
    // Of another kind than before (a box that became a mesh): a new shape in the same place.
    r.object->setCollisionShape(built.shape.get());
    r.own = std::move(built);
    if (anyDynamic()) dynamics.getPairCache()->cleanProxyFromPairs(r.object->getBroadphaseHandle(), &dispatcher);
    placeLone(r);
    return;
  }
  removeFromWorld(r);
  r.trigger = trigger;
  if (!r.object) {
    r.object = std::make_unique<btCollisionObject>();
    r.object->setUserPointer(&r);
  }
  r.object->setCollisionShape(built.shape.get());
  r.own = std::move(built);
  r.object->setWorldTransform(colliderPose(s));
  applyLoneFlags(r);
  if (r.own.shape) addToWorld(r);
}

void PhysicsWorld::Impl::applyBodyMode(Record& r) {
  ++r.placed;
  btRigidBody* body = r.rigid();
  BodySlot& bs = *r.body;
  Rigidbody& rb = *bs.body;
  removeFromWorld(r);
  float mass = std::max(rb.mass, kMinimumMass);
  if (!(rb.mass >= kMinimumMass))
    log::warnOnce("rigidbody mass", "A rigidbody's mass is below 0.0001 kg; 0.0001 kg is used");
  bs.mass = mass;
  bs.inertia = localInertiaOf(r.compound.get(), mass);
  r.kinematic = rb.isKinematic;
  r.restStep = 0;
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (r.kinematic) {
    if (!r.motion) r.motion = std::make_unique<KinematicMotion>();
    r.motion->pose = body->getWorldTransform();
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMotionState(r.motion.get());
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->forceActivationState(DISABLE_DEACTIVATION);
    rb.velocity_ = rb.angularVelocity_ = Vec3{};
  } else {
    body->setMotionState(nullptr);
    body->setCollisionFlags(flags);
    body->setMassProps(mass, toBt(bs.inertia));
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
    body->setDamping(0, 0);
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    body->setLinearVelocity(toBt(rb.velocity_));
    body->setAngularVelocity(toBt(rb.angularVelocity_));
    body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
  }
  body->updateInertiaTensor();
  addToWorld(r);
}

void PhysicsWorld::Impl::putToSleep(Record& r) {
  if (!r.isDynamic() || !r.object) return;
  btRigidBody* body = r.rigid();
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::Impl::rebuildBody(Record& r) {
  removeFromWorld(r);
  std::sort(r.colliders.begin(), r.colliders.end(), [](ColliderSlot* a, ColliderSlot* b) { return a->id < b->id; });
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.colliders.size()));
  std::vector<BuiltShape> parts;
  r.children.clear();
  for (ColliderSlot* s : r.colliders) {
    Collider& c = *s->collider;
    s->params = c.shape();
    noteFields(*s);
    s->scale = c.transform().lossyScale();
    s->trigger = false;
    bool hull = s->params.kind == ShapeKind::Mesh && !s->params.convex;
    if (hull)
      log::warnOnce("moving mesh collider", "A non-convex mesh collider on a moving rigidbody collides as its convex hull");
    BuiltShape built = buildShape(s->params, s->scale, hull);
    if (!built.shape) {
      log::warnOnce("empty mesh collider", "A mesh collider has no mesh or no triangles; it takes no part in physics");
      continue;
    }
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(scale(s->params.center, s->scale))), built.shape.get());
    r.children.push_back(s);
    parts.push_back(std::move(built));
  }
  const Transform& t = r.owner->transform();
  btTransform pose = toBt(t.position(), t.rotation());
  if (!r.object) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get());
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&r);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    r.object = std::move(body);
  } else {
    r.object->setCollisionShape(compound.get());
  }
  r.compound = std::move(compound);
  r.parts = std::move(parts);
  applyBodyMode(r);
}

void PhysicsWorld::Impl::placeCollider(ColliderSlot& s) {
  Collider& c = *s.collider;
  if (wantsBody(s)) {
    Record& r = *bodyOn(c.object())->record;
    s.record = &r;
    s.inBody = true;
    r.colliders.push_back(&s);
    rebuildBody(r);
    return;
  }
  Record& r = makeRecord(s.character ? RecordKind::Character : RecordKind::Collider, c.object());
  r.colliders.push_back(&s);
  s.record = &r;
  s.inBody = false;
  rebuildLone(r);
}

void PhysicsWorld::Impl::unplaceCollider(ColliderSlot& s) {
  Record* r = s.record;
  if (!r) return;
  s.record = nullptr;
  if (s.inBody) {
    s.inBody = false;
    r->colliders.erase(std::remove(r->colliders.begin(), r->colliders.end(), &s), r->colliders.end());
    rebuildBody(*r);
  } else {
    destroyRecord(r);
  }
}

void PhysicsWorld::Impl::dropPairsOf(std::uint64_t id) {
  touching.erase(std::remove_if(touching.begin(), touching.end(), [id](const ContactPair& p) { return p.a == id || p.b == id; }),
                 touching.end());
}

void PhysicsWorld::Impl::refreshPairs(Record& r) {
  if (r.inWorld) dynamics.refreshBroadphaseProxy(r.object.get());
}

void PhysicsWorld::addCollider(Collider& c) {
  if (c.slot_) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  slot->character = isCharacter(c);
  slot->id = impl_->nextId++;
  c.world_ = this;
  c.slot_ = slot.get();
  if (c.reportsWrites_ && !c.fieldsHandedOut_) {
    slot->watch = ColliderSlot::Watch::Told;
  } else {
    slot->watch = c.shapeFieldsSize_ > 0 ? ColliderSlot::Watch::Bytes : ColliderSlot::Watch::Asked;
    FieldWatch& w = slot->bytes;
    w.trigger = &c.isTrigger.unwatched();
    w.fields = reinterpret_cast<const unsigned char*>(&c) + c.shapeFieldsOffset_;
    w.size = c.shapeFieldsSize_;
    impl_->eachStep.push_back(slot.get());
  }
  impl_->queueLook(*slot);
  impl_->colliders.push_back(std::move(slot));
  impl_->pending = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (!s) return;
  if (runtime_.tearingDown()) {
    impl_->leave(*s);
    for (auto it = impl_->ignored.begin(); it != impl_->ignored.end();)
      it = (it->first == &c || it->second == &c) ? impl_->ignored.erase(it) : std::next(it);
    c.slot_ = nullptr;
    return;
  }
  impl_->unplaceCollider(*s);
  impl_->dropPairsOf(s->id);
  for (auto it = impl_->ignored.begin(); it != impl_->ignored.end();)
    it = (it->first == &c || it->second == &c) ? impl_->ignored.erase(it) : std::next(it);
  c.slot_ = nullptr;
  if (s->queued) std::erase(impl_->toLook, s);
  if (s->watch != ColliderSlot::Watch::Told) {
    // In the list once (it joins when it stops being told of its writes): the search stops there.
    auto& each = impl_->eachStep;
    if (auto it = std::find(each.begin(), each.end(), s); it != each.end()) each.erase(it);
  }
  // Found by its id, the list's order: a place number in each slot would have to be written anew
  // for every collider after it, each time one leaves (a level's teardown is hundreds of leaves).
  auto& list = impl_->colliders;
  const std::uint64_t id = s->id;
  list.erase(std::lower_bound(list.begin(), list.end(), id, [](const std::unique_ptr<ColliderSlot>& p, std::uint64_t v) { return p->id < v; }));
}

void PhysicsWorld::addBody(Rigidbody& b) {
  if (b.slot_) return;
  impl_->settleLeavers();
  for (auto& other : impl_->bodies)
    if (&other->body->object() == &b.object()) {
      log::warnOnce("second rigidbody", "An object has two rigidbodies; only the first one moves it");
      return;
    }
  auto slot = std::make_unique<BodySlot>();
  slot->body = &b;
  slot->id = impl_->nextId++;
  b.world_ = this;
  b.slot_ = slot.get();
  impl_->bodies.push_back(std::move(slot));
  impl_->pending = true;
}

void PhysicsWorld::Impl::processPending() {
  settleLeavers();
  if (!pending) return;
  pending = false;
  bodiesChanged = true;
  for (auto& bs : bodies) {
    if (bs->record) continue;
    Record& r = makeRecord(RecordKind::Body, bs->body->object());
    r.body = bs.get();
    bs->record = &r;
    // The object's colliders leave their lone records and join the body.
    for (auto& s : colliders)
      if (s->record && &s->collider->object() == r.owner && !s->inBody && wantsBody(*s)) {
        destroyRecord(s->record);
        s->record = &r;
        s->inBody = true;
        r.colliders.push_back(s.get());
      }
    rebuildBody(r);
  }
  for (std::size_t i = 0; i < colliders.size(); ++i)
    if (!colliders[i]->record) placeCollider(*colliders[i]);
  // Bodies asked to sleep before they joined sleep now, with all their colliders on (each one
  // that joins a body makes it anew, awake).
  for (auto& bs : bodies) {
    Rigidbody* rb = bs->body;
    if (!rb || !rb->sleepAsked_ || !bs->record) continue;
    rb->sleepAsked_ = false;
    putToSleep(*bs->record);
  }
}

void PhysicsWorld::removeBody(Rigidbody& b) {
  BodySlot* bs = b.slot_;
  if (!bs) return;
  if (runtime_.tearingDown()) {
    impl_->leave(*bs);
    b.slot_ = nullptr;
    return;
  }
  Record* r = bs->record;
  if (!r) {
    b.slot_ = nullptr;
    auto& list = impl_->bodies;
    list.erase(std::remove_if(list.begin(), list.end(), [bs](const std::unique_ptr<BodySlot>& p) { return p.get() == bs; }), list.end());
    return;
  }
  std::vector<ColliderSlot*> members = r->colliders;
  for (ColliderSlot* s : members) {
    s->record = nullptr;
    s->inBody = false;
  }
  r->colliders.clear();
  r->children.clear();
  impl_->destroyRecord(r);
  b.slot_ = nullptr;
  auto& list = impl_->bodies;
  list.erase(std::remove_if(list.begin(), list.end(), [bs](const std::unique_ptr<BodySlot>& p) { return p.get() == bs; }), list.end());
  // Back to lone colliders at the next sync.
  impl_->pending = true;
  impl_->bodiesChanged = true;
}

void PhysicsWorld::Impl::leave(ColliderSlot& s) {
  leftAny = true;
  leftIds.push_back(s.id);
  s.collider = nullptr;
  Record* r = s.record;
  s.record = nullptr;
  if (!r) return;
  if (s.inBody) {
    s.inBody = false;
    std::erase(r->colliders, &s);
    if (!r->reshape) reshaping.push_back(r);
    r->reshape = true;
  } else {
    removeFromWorld(*r);
    r->left = true;
  }
}

void PhysicsWorld::Impl::leave(BodySlot& bs) {
  leftAny = true;
  bs.body = nullptr;
  Record* r = bs.record;
  if (!r) return;
  for (ColliderSlot* s : r->colliders) {
    s->record = nullptr;
    s->inBody = false;
  }
  r->colliders.clear();
  r->children.clear();
  removeFromWorld(*r);
  r->left = true;
  // Colliders that stay are lone ones again at the next sync.
  pending = true;
  bodiesChanged = true;
}

void PhysicsWorld::Impl::settleLeavers() {
  if (!leftAny) return;
  leftAny = false;
  for (Record* r : reshaping) {
    r->reshape = false;
    if (!r->left) rebuildBody(*r);
  }
  reshaping.clear();
  // No exit fires for a pair whose collider left (as for one disabled).
  std::sort(leftIds.begin(), leftIds.end());
  auto gone = [this](std::uint64_t id) { return std::binary_search(leftIds.begin(), leftIds.end(), id); };
  std::erase_if(touching, [&](const ContactPair& p) { return gone(p.a) || gone(p.b); });
  leftIds.clear();
  auto slotLeft = [](const ColliderSlot* s) { return !s->collider; };
  std::erase_if(toLook, slotLeft);
  std::erase_if(eachStep, slotLeft);
  std::erase_if(colliders, [](const std::unique_ptr<ColliderSlot>& s) { return !s->collider; });
  std::erase_if(bodies, [](const std::unique_ptr<BodySlot>& b) { return !b->body; });
  // The records that left, out of the watch in one walk of it (as unwatch does for one).
  for (auto it = watched.begin(); it != watched.end();) {
    std::vector<Record*>& list = it->second;
    Transform& t = list.front()->owner->transform();
    std::erase_if(list, [](const Record* r) { return r->left; });
    if (!list.empty()) {
      ++it;
      continue;
    }
    it = watched.erase(it);
    t.setPoseWatch(nullptr);
  }
  std::erase_if(unsettled, [](const Record* r) { return r->left; });
  std::erase_if(records, [](const std::unique_ptr<Record>& r) { return r->left; });
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Impl::placeLone(Record& r) {
  r.object->setWorldTransform(colliderPose(*r.colliders.front()));
  // A collider that moves is where its transform says: the poses taken after this need not look
  // at it again (a monster's breathing zones are reshaped and placed every step). A static one
  // is looked at, to count as moving from then on.
  if (r.isMoving()) r.poseVersion = r.owner->transform().poseVersion();
  refreshBox(r);
}

void PhysicsWorld::Impl::tightenSolidBoxes() {
  for (auto& r : records) {
    if (!r->roomyBox) continue;
    r->roomyBox = false;
    refreshPairs(*r);  // a tree node that is too large would outlast a box made smaller
    dynamics.updateSingleAabb(r->object.get());
  }
}

void PhysicsWorld::Impl::refreshBox(Record& r) {
  if (!r.inWorld) return;
  if (r.kind == RecordKind::Collider && !r.moved) colliderGrid.changed(r);
  // The box Bullet would give it for bodies, resting colliders, and other solids while a dynamic
  // body is in the world: a solid's pairs with a body decide when a sleeping body wakes, and the
  // contacts Bullet pushes it by.
  const bool character = r.kind == RecordKind::Character;
  const bool roomy = character || (r.kind == RecordKind::Collider && r.moved && (r.trigger || dynamicInWorld == 0));
  if (!roomy) {
    dynamics.updateSingleAabb(r.object.get());
    return;
  }
  // A zone that moves, the player's capsule, or a solid that moves with no body to push: the box
  // Bullet would give it (the shape's, widened by the contact threshold), inside the broad phase's
  // box when that still holds it. A monster walking (and breathing) moves its waking zone and its
  // reach a few centimetres a step, the player walks a few centimetres a frame, and a box made
  // anew costs a walk of the broad phase's trees past everything near. A zone's pairs are only
  // candidates for the exact test after the step, a solid's for the casts' and sweeps' exact
  // tests; the capsule's with a sleeping body make the step ask Bullet whether it wakes, as near
  // as before.
  if (!r.trigger && !character) r.roomyBox = true;
  btVector3 lo, hi;
  r.object->getCollisionShape()->getAabb(r.object->getWorldTransform(), lo, hi);
  // The same box the trigger pairs' test reads after the step (worldBox), kept for it.
  r.boxLo = lo, r.boxHi = hi;
  r.boxPlaced = r.placed;
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  lo -= threshold;
  hi += threshold;
  btBroadphaseProxy* proxy = r.object->getBroadphaseHandle();
  const btVector3 heldLo = proxy->m_aabbMin, heldHi = proxy->m_aabbMax;
  if (heldLo.x() <= lo.x() && heldLo.y() <= lo.y() && heldLo.z() <= lo.z() && hi.x() <= heldHi.x() && hi.y() <= heldHi.y() &&
      hi.z() <= heldHi.z()) {
    // Nothing to tell the broad phase: it files what stood still with the resting colliders only
    // in Bullet's whole step, which tells it every moving collider's box itself.
    return;
  }
  const btVector3 room(kMovingBoxRoom, kMovingBoxRoom, kMovingBoxRoom);
  btVector3 behind(0, 0, 0), ahead(0, 0, 0);
  // Not while a dynamic body is in the world: the capsule's pairs with the bodies decide when
  // one wakes.
  if (character && dynamicInWorld == 0) {
    btVector3 way = (lo + hi) - (heldLo + heldHi);  // from the old box's middle toward the capsule's
    way.setY(0);
    if (way.length2() > btScalar(1e-12)) {
      const btVector3 lead = way.normalized() * kCharacterBoxLead;
      behind.setMin(lead);
      ahead.setMax(lead);
    }
  }
  broadphase.setAabb(proxy, lo - room + behind, hi + room + ahead, &dispatcher);
}

void PhysicsWorld::Impl::syncRecordPose(Record& r) {
  const Transform& t = r.owner->transform();
  r.poseVersion = t.poseVersion();
  if (!r.object) {
    ++r.placed;
    return;
  }
  if (r.kind == RecordKind::Body) {
    ++r.placed;
    btTransform pose = toBt(t.position(), t.rotation());
    btRigidBody* body = r.rigid();
    if (r.kinematic) {
      if (r.motion) r.motion->pose = pose;
      body->setWorldTransform(pose);
    } else {
      // Moved by code: the body jumps there and keeps its velocity.
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->activate(true);
    }
    if (r.inWorld) dynamics.updateSingleAabb(r.object.get());
    return;
  }
  if (r.kind == RecordKind::Collider && !r.moved && r.settled) {
    // A static collider that moves from now on counts as a kinematic one.
    ++r.placed;
    r.object->setWorldTransform(colliderPose(*r.colliders.front()));
    r.moved = true;
    colliderGrid.changed(r);
    applyLoneFlags(r);
    refreshPairs(r);
    refreshBox(r);
    return;
  }
  // A collider whose transform was written to where it already was (or whose parent moved while
  // its shape was rebuilt in place this step) keeps its pose, its box and its cached touches.
  const btTransform pose = colliderPose(*r.colliders.front());
  if (pose == r.object->getWorldTransform()) return;
  ++r.placed;
  r.object->setWorldTransform(pose);
  refreshBox(r);
}

void PhysicsWorld::Impl::takeMoved() {
  std::size_t from = moved.size();
  Transform::takePoseChanges(poseWatch, moved);
  for (std::size_t i = from; i < moved.size(); ++i) {
    auto it = watched.find(moved[i]);  // a transform whose records have left is not looked at
    if (it == watched.end()) continue;
    for (Record* r : it->second)
      for (ColliderSlot* s : r->colliders) {
        s->scaleDirty = true;
        queueLook(*s);
      }
  }
}

void PhysicsWorld::Impl::syncPoses() {
  processPending();
  takeMoved();
  if (moved.empty()) return;
  movedRecords.clear();
  for (Transform* t : moved) {
    auto it = watched.find(t);
    if (it == watched.end()) continue;
    for (Record* r : it->second)
      if (r->owner->transform().poseVersion() != r->poseVersion) movedRecords.push_back(r);
  }
  moved.clear();
  std::sort(movedRecords.begin(), movedRecords.end(), [](const Record* a, const Record* b) { return a->seq < b->seq; });
  movedRecords.erase(std::unique(movedRecords.begin(), movedRecords.end()), movedRecords.end());
  for (Record* r : movedRecords) syncRecordPose(*r);
}

bool PhysicsWorld::Impl::fieldsChanged(const ColliderSlot& s) const {
  if (!s.fieldsKnown) return true;
  if (s.watch == ColliderSlot::Watch::Told) return s.written;
  return std::memcmp(s.bytes.fields, s.bytes.seen, s.bytes.size) != 0;
}

void PhysicsWorld::Impl::noteFields(ColliderSlot& s) {
  s.written = false;
  s.fieldsKnown = s.watch != ColliderSlot::Watch::Asked;
  FieldWatch& w = s.bytes;
  if (s.watch == ColliderSlot::Watch::Bytes) std::memcpy(w.seen, w.fields, w.size);
  w.triggerSeen = s.collider->isTrigger;
}

void PhysicsWorld::Impl::noteWrite(ColliderSlot& s) {
  if (s.collider->fieldsHandedOut_ && s.watch == ColliderSlot::Watch::Told) {
    // Writes through the field list are not told: asked for each step from now on.
    s.watch = ColliderSlot::Watch::Asked;
    s.fieldsKnown = false;
    eachStep.push_back(&s);
  }
  s.written = true;
  queueLook(s);
}

void PhysicsWorld::Impl::lookCloser(ColliderSlot& s) {
  Collider& c = *s.collider;
  // Looked at again next step while it names no fields or has no record yet, or while its scale
  // is still to be compared (a collider placed anew below). On a body's object, whether it moves
  // with the body hangs on its trigger flag (watched), the body being there (a change of bodies
  // looks at them all again) and, for a mesh, on the body being kinematic: meshes are looked at
  // each step.
  auto settle = [&] {
    if (!s.record || !s.fieldsKnown || s.scaleDirty || (s.onBodyObject && s.params.kind == ShapeKind::Mesh)) queueLook(s);
  };
  if (!s.record) return settle();
  bool body = s.onBodyObject && wantsBody(s);
  if (body != s.inBody || c.isTrigger != s.trigger) {
    unplaceCollider(s);
    dropPairsOf(s.id);
    placeCollider(s);
    return settle();
  }
  // The scale can only have changed when the pose has (every level's walls are compared once).
  bool rescaled = false;
  if (s.scaleDirty) {
    rescaled = !sameScale(c.transform().lossyScale(), s.scale);
    s.scaleDirty = false;
  }
  if (!rescaled && !fieldsChanged(s)) return settle();
  if (rescaled || c.shape() != s.params) {
    if (s.inBody) rebuildBody(*s.record);
    else rebuildLone(*s.record);
  } else {
    noteFields(s);  // written back alike (a -0 over a 0)
  }
  settle();
}

void PhysicsWorld::Impl::sync(bool full) {
  processPending();
  if (full) {
    takeMoved();
    // Membership and shapes: a field written by code, a trigger flag flipped, a body turned
    // kinematic. Colliders are walked by index: re-placing one does not reorder the list. Most
    // colliders' objects carry no body: those are told apart by a flag, made again only when
    // bodies or colliders come or go.
    if (bodiesChanged) {
      bodyOwners.clear();
      for (auto& b : bodies)
        if (b->record) bodyOwners.push_back(&b->body->object());
      std::sort(bodyOwners.begin(), bodyOwners.end());
      for (auto& s : colliders) {
        s->onBodyObject = std::binary_search(bodyOwners.begin(), bodyOwners.end(), &s->collider->object());
        if (s->onBodyObject) queueLook(*s);
      }
      bodiesChanged = false;
    }
    // Only the colliders that code wrote or moved, that joined or are still settling, are looked
    // at, and the few whose fields tell nothing; in joining order, as the world's answers (the
    // pairs a shape made anew finds) hang on it. A closer look may have one looked at again at
    // the next step.
    for (ColliderSlot* s : eachStep)
      if (!s->queued && (s->watch == ColliderSlot::Watch::Asked || !s->fieldsKnown || s->bytes.changed())) queueLook(*s);
    lookingAt.swap(toLook);
    toLook.clear();
    std::sort(lookingAt.begin(), lookingAt.end(), [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
    for (ColliderSlot* s : lookingAt) {
      s->queued = false;
      lookCloser(*s);
    }
    lookingAt.clear();
    for (auto& b : bodies) {
      if (!b->record) continue;
      Record& r = *b->record;
      Rigidbody& rb = *b->body;
      if (rb.isKinematic != r.kinematic || std::max(rb.mass, kMinimumMass) != b->mass) applyBodyMode(r);
    }
  }
  syncPoses();
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Impl::integrate(float dt) {
  Vec3 g = owner.gravity_;
  for (auto& bs : bodies) {
    if (!bs->record) continue;
    Record& r = *bs->record;
    Rigidbody& rb = *bs->body;
    btRigidBody* body = r.rigid();
    if (!r.isDynamic() || !body) {
      rb.force_ = rb.acceleration_ = rb.deltaVelocity_ = Vec3{};
      rb.torque_ = rb.angularImpulse_ = rb.deltaAngularVelocity_ = rb.angularAcceleration_ = Vec3{};
      rb.touched_ = false;
      continue;
    }
    if (rb.touched_) body->activate(true);
    rb.touched_ = false;
    if (!body->isActive()) continue;
    float m = bs->mass;
    Vec3 v = rb.velocity_ + rb.deltaVelocity_ + (rb.acceleration_ + rb.force_ / m + (rb.useGravity ? g : Vec3{})) * dt;
    v *= clamp(1.0f - rb.drag * dt, 0.0f, 1.0f);
    body->updateInertiaTensor();
    const btMatrix3x3& invI = body->getInvInertiaTensorWorld();
    Vec3 w = rb.angularVelocity_ + rb.deltaAngularVelocity_ + fromBt(invI * toBt(rb.angularImpulse_)) +
             (rb.angularAcceleration_ + fromBt(invI * toBt(rb.torque_))) * dt;
    w *= clamp(1.0f - rb.angularDrag * dt, 0.0f, 1.0f);
    rb.force_ = rb.acceleration_ = rb.deltaVelocity_ = Vec3{};
    rb.torque_ = rb.angularImpulse_ = rb.deltaAngularVelocity_ = rb.angularAcceleration_ = Vec3{};
    rb.velocity_ = v;
    rb.angularVelocity_ = w;
    bs->stepVelocity = v;
    body->setLinearVelocity(toBt(v));
    body->setAngularVelocity(toBt(w));
  }
}

bool PhysicsWorld::Impl::dynamicsAtRest() {
  for (auto& bs : bodies) {
    const Record* r = bs->record;
    if (r && r->inWorld && r->isDynamic() && r->object->getActivationState() != ISLAND_SLEEPING) return false;
  }
  // Pairs of a body with a collider that is awake (a door, a moving solid, the player) go through
  // Bullet's narrow phase, whose contact may wake the body.
  const btOverlappingPairCache* pairs = broadphase.getOverlappingPairCache();
  const int count = pairs->getNumOverlappingPairs();
  const btBroadphasePair* list = pairs->getOverlappingPairArrayPtr();
  for (int i = 0; i < count; ++i) {
    auto* a = static_cast<const btCollisionObject*>(list[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(list[i].m_pProxy1->m_clientObject);
    const Record* ra = recordOf(a);
    const Record* rb = recordOf(b);
    if (!ra || !rb || ra->trigger || rb->trigger) continue;
    if (!ra->isDynamic() && !rb->isDynamic()) continue;
    if (!(a->isActive() || b->isActive()) || !a->checkCollideWith(b) || !b->checkCollideWith(a)) continue;
    if (mayTouch(list[i])) return false;
  }
  return true;
}

bool PhysicsWorld::Impl::mayTouch(const btBroadphasePair& pair) {
  // The broad phase's boxes of what moves are roomier than the shapes (refreshBox), so the player
  // walking past a piece of meat pairs with it well before he could touch it. Bullet's narrow phase
  // looks at a body's parts only where the shapes' own boxes overlap, and a body asleep wakes at
  // a contact (or a contact's cache) it holds with something awake: with the boxes apart and no
  // cache, Bullet's whole step would leave the pair as it is.
  if (pair.m_algorithm) {
    manifoldScratch.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifoldScratch);
    if (manifoldScratch.size() > 0) return true;
  }
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  btVector3 loA, hiA, loB, hiB;
  a->getCollisionShape()->getAabb(a->getWorldTransform(), loA, hiA);
  b->getCollisionShape()->getAabb(b->getWorldTransform(), loB, hiB);
  return TestAabbAgainstAabb2(loA, hiA, loB, hiB);
}

void PhysicsWorld::Impl::advance(float dt) {
  // Bullet's whole step while a body moves or may be woken; bodies asleep where nothing awake
  // comes near them would stay as they are through it, so they cost only the pairs.
  if (anyDynamic() && !dynamicsAtRest()) {
    for (auto& bs : bodies)
      if (bs->record) bs->record->restStep = 0;  // Bullet notes the kinematic bodies' poses itself
    dynamics.stepSimulation(dt, 0, dt);
    return;
  }
  // Nothing for Bullet to push: only the pairs are wanted (the trigger candidates). Every box is
  // current already (each pose taken refreshes its collider's box), so the step's refresh of the
  // boxes of everything awake, its islands and its solver are skipped. Kinematic bodies still note
  // their pose as Bullet's step would, so that a dynamic body joining later meets them at rest.
  // A body that stood still through the last such note would only note the same again.
  for (auto& bs : bodies) {
    Record* r = bs->record;
    if (!r || !r->inWorld || !r->kinematic) continue;
    btRigidBody* body = r->rigid();
    if (body->getActivationState() == ISLAND_SLEEPING) continue;
    const btTransform& pose = r->motion ? r->motion->pose : body->getWorldTransform();
    if (r->restStep == dt && r->restPlaced == r->placed) continue;  // not placed anew since
    const bool still = body->getInterpolationWorldTransform() == pose && body->getWorldTransform() == pose;
    if (still && r->restStep == dt) {
      r->restPlaced = r->placed;
      continue;
    }
    body->saveKinematicState(dt);
    r->restStep = still ? dt : 0;
    r->restPlaced = r->placed;
  }
  btDispatcherInfo& info = dynamics.getDispatchInfo();
  info.m_timeStep = dt;
  info.m_stepCount = 0;
  // The pairs as Bullet's dispatch would see them, without its pass over the broad phase first:
  // a pair is made the moment a box moves onto another (the tree is tested then), so that pass
  // only re-balances its trees, files what stood still with the resting colliders (to take it
  // out again, with a walk of both trees, at its next move) and drops a tenth of the pairs whose
  // nodes parted. Pairs whose nodes parted are dropped here instead, all of them, as the pass
  // would drop them (nothing can come of them: their boxes lie inside the nodes).
  btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
  btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
  partedPairs.clear();
  for (int i = 0; i < pairs.size(); ++i) {
    btBroadphasePair& pair = pairs[i];
    const auto* a = static_cast<const btDbvtProxy*>(pair.m_pProxy0);
    const auto* b = static_cast<const btDbvtProxy*>(pair.m_pProxy1);
    if (!Intersect(a->leaf->volume, b->leaf->volume)) {
      partedPairs.emplace_back(pair.m_pProxy0, pair.m_pProxy1);
      continue;
    }
    nearCallback(pair, dispatcher, info);
  }
  for (auto [a, b] : partedPairs) cache->removeOverlappingPair(a, b, &dispatcher);
}

void PhysicsWorld::Impl::writeBack() {
  for (auto& bs : bodies) {
    if (!bs->record) continue;
    Record& r = *bs->record;
    if (!r.isDynamic() || !r.object) continue;
    btRigidBody* body = r.rigid();
    Rigidbody& rb = *bs->body;
    rb.velocity_ = fromBt(body->getLinearVelocity());
    rb.angularVelocity_ = fromBt(body->getAngularVelocity());
    if (!body->isActive()) continue;
    ++r.placed;  // Bullet's step has moved it
    const btTransform& w = body->getWorldTransform();
    Transform& t = r.owner->transform();
    t.setPositionAndRotation(fromBt(w.getOrigin()), fromBt(w.getRotation()));
    r.poseVersion = t.poseVersion();
  }
}

void PhysicsWorld::step(float dt) {
  if (!(dt > 0)) return;
  Impl& w = *impl_;
  w.sync(true);
  w.integrate(dt);
  w.updateVehicles();
  w.triggerCandidates.clear();
  w.advance(dt);
  w.writeBack();
  w.syncPoses();
  for (Record* r : w.unsettled) r->settled = true;
  w.unsettled.clear();
  std::vector<ContactPair>& now = w.foundPairs;
  w.collectContacts(now);
  w.dispatchContacts(now);
}

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>(*this)) {
  fixedHook_ = runtime_.addPhaseHook(Phase::FixedStep, [this] { step(runtime_.time().fixedDelta()); });
  // A level's colliders join the world as its load ends, every start hook run: the first cast or
  // move of its first frame would otherwise place them all (about a thousand in the Mansion), a
  // hitch the player feels as the level opens.
  loadedHook_ = runtime_.addSceneHook(SceneEvent::Loaded, [this] {
    impl_->sync(true);
    impl_->colliderGrid.prepare(impl_->records);
  });
  tornDownHook_ = runtime_.addSceneHook(SceneEvent::TornDown, [this] { impl_->settleLeavers(); });
}

PhysicsWorld::~PhysicsWorld() {
  runtime_.removePhaseHook(fixedHook_);
  runtime_.removeSceneHook(loadedHook_);
  runtime_.removeSceneHook(tornDownHook_);
}

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) { return runtime.attachment<PhysicsWorld>(); }

void PhysicsWorld::syncTransforms() { impl_->sync(true); }

int PhysicsWorld::colliderCount() const {
  impl_->settleLeavers();
  return static_cast<int>(impl_->colliders.size());
}
int PhysicsWorld::bodyCount() const {
  impl_->settleLeavers();
  return static_cast<int>(impl_->bodies.size());
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  impl_->settleLeavers();
  if (ignore) impl_->ignored.insert(orderedPair(&a, &b));
  else impl_->ignored.erase(orderedPair(&a, &b));
  if (a.slot_ && b.slot_) {
    std::uint64_t lo = std::min(a.slot_->id, b.slot_->id), hi = std::max(a.slot_->id, b.slot_->id);
    auto& t = impl_->touching;
    t.erase(std::remove_if(t.begin(), t.end(), [lo, hi](const ContactPair& p) { return p.a == lo && p.b == hi; }), t.end());
  }
  for (Collider* c : {&a, &b})
    if (c->slot_ && c->slot_->record) impl_->refreshPairs(*c->slot_->record);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
  return impl_->ignored.count(orderedPair(&a, &b)) > 0;
}

// ---------------------------------------------------------------- components

void noteColliderWrite(Collider* c) {
  if (c && c->world_ && c->slot_) c->world_->impl().noteWrite(*c->slot_);
}

void Collider::setShapeFields(const void* first, const void* end) {
  auto at = [this](const void* p) { return reinterpret_cast<const unsigned char*>(p) - reinterpret_cast<const unsigned char*>(this); };
  const auto from = at(first), size = at(end) - from;
  if (from < 0 || size <= 0 || size > FieldWatch::kFieldBytes || from > 0xffff) return;  // asked for each step instead
  shapeFieldsOffset_ = static_cast<std::uint16_t>(from);
  shapeFieldsSize_ = static_cast<std::uint8_t>(size);
}

Collider::~Collider() {
  if (world_ && slot_) world_->removeCollider(*this);
}

void Collider::onEnable() { PhysicsWorld::of(runtime()).addCollider(*this); }

void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!slot_ || !slot_->inBody || !slot_->record || !slot_->record->body) return nullptr;
  return slot_->record->body->body;
}

Bounds Collider::bounds() const {
  Bounds b;
  if (!slot_ || !slot_->record || !slot_->record->object) return b;
  btVector3 lo, hi;
  Record& r = *slot_->record;
  if (r.kind == RecordKind::Body) {
    int child = -1;
    for (std::size_t i = 0; i < r.children.size(); ++i)
      if (r.children[i] == slot_) child = static_cast<int>(i);
    if (child < 0) return b;
    btTransform t = r.object->getWorldTransform() * r.compound->getChildTransform(child);
    r.compound->getChildShape(child)->getAabb(t, lo, hi);
  } else {
    worldBox(r, lo, hi);  // the bot and the game ask for a still collider's box every frame
  }
  b.center = fromBt((lo + hi) * 0.5);
  b.extents = fromBt((hi - lo) * 0.5);
  return b;
}

}  // namespace engine
