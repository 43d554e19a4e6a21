#pragma once
// Inside the physics world: the Bullet objects behind colliders and bodies. Only the sources of
// engine/physics include this header; nothing of Bullet leaks into the public ones.
//
// Index
//   conversions         Vec3/Quat <-> Bullet
//   BuiltShape          one Bullet shape with the buffers it points into
//   Record              one Bullet collision object: a lone collider, a character or a body
//   ColliderSlot/BodySlot  the world's bookkeeping of each registered component
//   FieldWatch          what each step reads of a collider whose fields do not tell of writes
//   ContactPair         a touching pair of colliders, kept from one step to the next
//   ContactEvent        a hook call that a step's contacts ask for
//   PhysicsWorld::Impl  the Bullet world, the records, sync, contacts
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/broadphase.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/collider_grid.h"
#include "engine/physics/shape_touch.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {

// ---------------------------------------------------------------- conversions
// Bullet's algebra is handedness-free, so positions and quaternions pass through unchanged.

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

// ---------------------------------------------------------------- shapes

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  // A non-convex mesh: the unscaled triangle tree behind the scaled shape, and its buffers.
  std::unique_ptr<btCollisionShape> inner;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
};

// Builds the shape of `params` at `scale` (absolute values). `hull` turns a mesh into its convex
// hull whatever `params.convex` says. Returns an empty shape for a mesh collider without triangles.
BuiltShape buildShape(const ShapeParams& params, Vec3 scale, bool hull);
// Gives `shape`, a box, sphere or capsule that buildShape made, the dimensions buildShape would give
// it for `params` at `scale` now, in place (no allocation); `changed` tells whether they differ from
// what it had. False, and nothing done, when `params` asks for a shape of another kind or axis.
bool reshapeInPlace(btCollisionShape& shape, const ShapeParams& params, Vec3 scale, bool& changed);

// ---------------------------------------------------------------- records

enum class RecordKind { Collider, Character, Body };

struct ColliderSlot;
struct BodySlot;

// A kinematic body's pose as code last set it; Bullet reads it at the start of each step and
// derives the body's velocity from the change.
struct KinematicMotion : btMotionState {
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& out) const override { out = pose; }
  void setWorldTransform(const btTransform&) override {}
};

struct Record {
  RecordKind kind = RecordKind::Collider;
  Object* owner = nullptr;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  BuiltShape own;                              // lone colliders and characters
  std::unique_ptr<btCompoundShape> compound;   // bodies: one child per collider
  std::vector<BuiltShape> parts;
  std::vector<ColliderSlot*> colliders;  // lone: one; body: every collider moving with it
  std::vector<ColliderSlot*> children;   // body: the collider behind each compound child
  BodySlot* body = nullptr;
  std::unique_ptr<KinematicMotion> motion;
  unsigned long long poseVersion = 0;  // of the owner's transform when its pose was last taken
  std::uint64_t seq = 0;  // order of making: records are kept, and their poses taken, in this order
  std::uint64_t placed = 0;  // counts changes to the Bullet object's pose or shape (Bullet's own moves too)
  bool moved = false;      // a lone static collider that has moved since it joined
  bool settled = false;    // has been through a step: later moves of a static collider count
  bool trigger = false;
  bool kinematic = false;  // bodies: as last applied
  // A kinematic body whose pose Bullet last noted standing still, with the step length it noted
  // (0: not so); noting it again would give the same.
  float restStep = 0;
  std::uint64_t restPlaced = 0;  // `placed` when restStep was last found to hold
  bool inWorld = false;
  // Its box in the broad phase is made larger than Bullet's (PhysicsWorld::Impl::refreshBox).
  bool roomyBox = false;
  bool resting = false;  // its broad-phase proxy is in the resting solids' tree (broadphase.h)
  // Its world box as last worked out for the trigger pairs, and `placed` then (~0: none yet).
  btVector3 boxLo{0, 0, 0}, boxHi{0, 0, 0};
  std::uint64_t boxPlaced = ~std::uint64_t{0};
  TouchParts touchParts;  // its shape's parts as last taken for the trigger pairs, and `placed` then
  std::uint64_t partsPlaced = ~std::uint64_t{0};

  // In a scene's teardown: out of Bullet's world and freed at the sweep (left), or a body that lost
  // colliders and has its shape made anew there if it stays (reshape).
  bool left = false;
  bool reshape = false;

  bool isMoving() const { return kind != RecordKind::Collider || moved; }
  bool isDynamic() const { return kind == RecordKind::Body && !kinematic; }
  btRigidBody* rigid() const { return kind == RecordKind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr; }
  // The collider behind a Bullet child index (compound child or triangle index).
  ColliderSlot* slotAt(int index) const;
};

inline Record* recordOf(const btCollisionObject* o) { return o ? static_cast<Record*>(o->getUserPointer()) : nullptr; }
// A record's box in the world as its shape and pose give it now, kept while it is not placed anew
// (physics_contacts.cpp).
void worldBox(Record& r, btVector3& lo, btVector3& hi);

// For a collider whose class names its shape fields as a block of plain members
// (Collider::setShapeFields): what each step reads of it to see whether code changed them.
struct FieldWatch {
  static constexpr int kFieldBytes = 32;
  const bool* trigger = nullptr;          // the collider's isTrigger
  const unsigned char* fields = nullptr;  // its shape fields
  std::uint8_t size = 0;                  // their length
  bool triggerSeen = false;  // isTrigger as built
  unsigned char seen[kFieldBytes] = {};  // the fields' bytes `params` was built from
  // Whether the trigger flag or the fields' bytes differ from what was built.
  bool changed() const { return *trigger != triggerSeen || std::memcmp(fields, seen, size) != 0; }
};

struct ColliderSlot {
  Collider* collider = nullptr;  // null once it left in a scene's teardown, until the sweep
  std::uint64_t id = 0;  // order of joining: stable event and result order; the world's list is sorted by it
  Record* record = nullptr;
  ShapeParams params;     // as built
  Vec3 scale{1, 1, 1};    // as built
  bool trigger = false;   // as built
  bool inBody = false;    // part of a body's compound
  bool character = false; // a CharacterController (its kind never changes)
  bool onBodyObject = false;  // its object has a body in the world (kept by the world's sync)
  bool scaleDirty = true;  // its transform may have changed since its scale was last compared
  bool fieldsKnown = false;  // its fields are known to be the ones `params` was built from, unless written
  // How the world learns that code wrote its fields: told by its ColliderFields, by comparing
  // their bytes each step (`bytes`), or by asking for its shape each step.
  enum class Watch : std::uint8_t { Told, Bytes, Asked };
  Watch watch = Watch::Asked;
  bool written = false;  // Told: a field was assigned since `params` was built
  bool queued = false;   // in the list of colliders the next full sync looks at closer
  FieldWatch bytes;      // Bytes only
};

struct BodySlot {
  Rigidbody* body = nullptr;  // null once it left in a scene's teardown, until the sweep
  std::uint64_t id = 0;
  Record* record = nullptr;
  float mass = 0;             // as applied
  Vec3 inertia{};             // local inertia for `mass`
  Vec3 stepVelocity{};        // velocity going into the last step (for collision reports)
};

inline ColliderSlot* Record::slotAt(int index) const {
  if (colliders.empty()) return nullptr;
  if (kind == RecordKind::Body) {
    if (index >= 0 && index < static_cast<int>(children.size())) return children[index];
    return children.empty() ? nullptr : children.front();
  }
  return colliders.front();
}

// ---------------------------------------------------------------- contacts

struct ContactPair {
  std::uint64_t a = 0, b = 0;  // slot ids, a < b
  ColliderSlot* slotA = nullptr;
  ColliderSlot* slotB = nullptr;
  bool trigger = false;
  // Collisions: its points, a stretch of the step's list (PhysicsWorld::Impl::stepContacts);
  // normals point from b toward a. Good for the step that found the pair only.
  std::uint32_t firstContact = 0, contactCount = 0;
  bool operator<(const ContactPair& o) const { return a != o.a ? a < o.a : b < o.b; }
  bool sameKey(const ContactPair& o) const { return a == o.a && b == o.b; }
};

// A hook call a step's contacts asked for (physics_contacts.cpp).
enum class ContactEventKind { Enter, Stay, Exit };

struct ContactEvent {
  ContactEventKind kind = ContactEventKind::Enter;
  bool trigger = false;
  // The sides as they were after the step: good until the first hook runs, which may destroy
  // them; the handles are taken before that.
  Collider* rawA = nullptr;
  Collider* rawB = nullptr;
  Ref<Collider> a, b;
  std::vector<ContactPoint> contacts;  // enter of a collision: normals from b toward a
  Vec3 velocityA{}, velocityB{};
};

// A trigger pair's touches as Bullet's own test found them, good while neither side is placed anew.
struct TouchMemo {
  std::uint64_t placedA = 0, placedB = 0;
  std::uint64_t step = 0;  // the last step that asked
  std::vector<std::pair<int, int>> touches;
};

// ---------------------------------------------------------------- the world

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  // Bullet calls back into the world through these two.
  struct Dispatcher : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, Impl* impl) : btCollisionDispatcher(config), impl(impl) {}
    Impl* impl;
  };
  struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(Impl* impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    Impl* impl;
  };

  PhysicsWorld& owner;
  // Bullet's default pools (4096 contact manifolds and as many collision algorithms, megabytes
  // laid out at once) cost every start over 4 ms; a level has far fewer touching pairs at a time,
  // and past its pool Bullet takes what it needs from the heap.
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  // The broad phase (the resting solids kept apart: broadphase.h), telling the collider grid of
  // every box it sets, makes or drops (what the grid keeps near the player stands while no
  // solid's box comes or goes there).
  struct Broadphase : SplitBroadphase {
    ColliderGrid* grid = nullptr;
    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group, int mask,
                                   btDispatcher* d) override {
      btBroadphaseProxy* proxy = SplitBroadphase::createProxy(lo, hi, shapeType, user, group, mask, d);
      if (grid) grid->boxSet(*proxy, lo, hi);
      return proxy;
    }
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* d) override {
      if (grid) grid->boxSet(*proxy, proxy->m_aabbMin, proxy->m_aabbMax, false);
      SplitBroadphase::destroyProxy(proxy, d);
    }
    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* d) override {
      const btVector3 oldLo = proxy->m_aabbMin, oldHi = proxy->m_aabbMax;
      SplitBroadphase::setAabb(proxy, lo, hi, d);
      if (grid) grid->boxSet(*proxy, oldLo, oldHi);
    }
  };
  btDefaultCollisionConfiguration config{poolSizes()};
  Dispatcher dispatcher{&config, this};
  Broadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Bullet's world, whose step refreshes the boxes of the dynamic bodies only: every other
  // collider's box is told to the broad phase by the world's sync as it moves (some larger than
  // Bullet would make them, which Bullet's refresh would undo each step, for the sync to make
  // again with a walk of the broad phase's trees).
  struct Dynamics : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
  };
  Dynamics dynamics{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter{this};

  std::vector<std::unique_ptr<ColliderSlot>> colliders;  // joining order
  // The colliders the next full sync looks at closer (written, moved, joined, or still to be
  // settled), and the ones it looks at each step whatever was told (their fields tell nothing).
  std::vector<ColliderSlot*> toLook, lookingAt;
  std::vector<ColliderSlot*> eachStep;
  std::vector<std::unique_ptr<BodySlot>> bodies;
  int dynamicInWorld = 0;  // dynamic bodies in the world
  std::vector<const Object*> bodyOwners;  // scratch of sync(): the objects of the bodies, sorted
  bool bodiesChanged = true;              // colliders' onBodyObject want working out again
  std::vector<std::unique_ptr<Record>> records;  // in order of making
  std::vector<Record*> unsettled;                // made since the last step
  std::uint64_t nextRecordSeq = 1;
  // The transforms of the records tell the world when they move: only those are looked at.
  Transform::PoseWatch poseWatch;
  std::unordered_map<const Transform*, std::vector<Record*>> watched;
  std::vector<Transform*> moved;      // taken from the watch, poses not yet taken (may repeat)
  std::vector<Record*> movedRecords;  // scratch of syncPoses()
  std::vector<RaycastVehicle*> vehicles;
  std::uint64_t nextId = 1;
  // Components that joined since the last sync: placed at the next sync, so that fields set right
  // after adding a component (the usual way in code) are built in.
  bool pending = false;
  // A scene's teardown takes hundreds of colliders and bodies out one after another: each leaves
  // Bullet's world at once (casts stay right), but the lists let go of them in one sweep when the
  // teardown ends (or before anything else reads them), and a body that loses a collider has its
  // shape made anew once there, if it stays, rather than at every leaver just before it goes too.
  std::vector<std::uint64_t> leftIds;  // of the colliders that left so, in leaving order
  std::vector<Record*> reshaping;      // bodies that lost colliders so
  bool leftAny = false;
  void leave(ColliderSlot& s);
  void leave(BodySlot& b);
  void settleLeavers();

  std::vector<ContactPair> touching;  // sorted, from the last step
  std::vector<std::pair<Record*, Record*>> triggerCandidates;
  std::vector<std::pair<btBroadphaseProxy*, btBroadphaseProxy*>> partedPairs;  // scratch of advance()
  // Room kept from step to step: the candidates being checked, a pair's touches, the pairs
  // found, the hooks to call.
  std::vector<std::pair<Record*, Record*>> checkedCandidates;
  std::vector<std::pair<int, int>> touchScratch;
  std::vector<ContactPair> foundPairs;
  std::vector<ContactPoint> foundContacts, stepContacts;  // the step's points: as found, and by pair
  std::vector<ContactPair> pairScratch;  // the step's pairs being merged
  std::vector<ContactEvent> eventScratch;
  // Bullet's answers for the trigger pairs the quick test leaves to it (a door standing in a
  // zone), by the records' seq: asked again only once either side has moved or changed.
  std::unordered_map<std::uint64_t, TouchMemo> touchMemos;
  std::uint64_t stepCount = 0;
  std::set<std::pair<const Collider*, const Collider*>> ignored;
  ColliderGrid colliderGrid;  // told of every record joining or leaving, and every static one changing

  // Registration.
  BodySlot* bodyOn(const Object& o) const;
  void placeCollider(ColliderSlot& s);
  void unplaceCollider(ColliderSlot& s);
  Record& makeRecord(RecordKind kind, Object& owner);
  void destroyRecord(Record* r);
  void addToWorld(Record& r);
  void removeFromWorld(Record& r);
  void rebuildLone(Record& r);
  // Puts a lone record's Bullet object where its collider is and refreshes its box.
  void placeLone(Record& r);
  // Tells the broad phase where a record's Bullet object is now.
  void refreshBox(Record& r);
  void rebuildBody(Record& r);
  void dropPairsOf(std::uint64_t id);
  void refreshPairs(Record& r);
  bool wantsBody(const ColliderSlot& s) const;

  // Poses and shapes.
  void processPending();
  // Whether a collider's shape fields may differ from its `params` (always, for a collider that
  // names no fields); false means they are as built.
  bool fieldsChanged(const ColliderSlot& s) const;
  void noteFields(ColliderSlot& s);  // takes the fields' bytes and the trigger flag as they are now
  // What a step does for a collider that may have changed (written, moved, joined).
  void lookCloser(ColliderSlot& s);
  // Has the next full sync look at a collider closer.
  void queueLook(ColliderSlot& s) {
    if (s.queued) return;
    s.queued = true;
    toLook.push_back(&s);
  }
  // Code wrote a field of the collider (ColliderField) or took its field list.
  void noteWrite(ColliderSlot& s);
  void watch(Record& r);
  void unwatch(Record& r);
  // Takes the watch's list into `moved` and marks the scales of their colliders for comparing.
  void takeMoved();
  void sync(bool full);
  void syncPoses();
  void syncRecordPose(Record& r);
  void applyBodyMode(Record& r);
  // A dynamic body's record asleep now, its speeds zero (Rigidbody::sleep); others are left as they are.
  void putToSleep(Record& r);
  btTransform colliderPose(const ColliderSlot& s) const;
  void writeBack();

  // Stepping.
  void integrate(float dt);
  // Bullet's part of a step: the full step when a dynamic body takes part, else the pairs only.
  void advance(float dt);
  bool anyDynamic() const { return dynamicInWorld > 0; }
  // Gives every solid collider whose box is larger than Bullet's the box Bullet would give it
  // (a dynamic body is joining the world).
  void tightenSolidBoxes();
  // Every dynamic body sleeps and none is in a pair that Bullet's narrow phase would look at:
  // Bullet's step would change nothing of them.
  bool dynamicsAtRest();
  // Whether Bullet's narrow phase could find or keep a contact for a broad-phase pair now.
  bool mayTouch(const btBroadphasePair& pair);
  btManifoldArray manifoldScratch;
  void collectContacts(std::vector<ContactPair>& out);
  // Bullet's own test of a trigger pair (kept while neither side is placed anew).
  void bulletTouches(Record& a, Record& b, std::vector<std::pair<int, int>>& touches);
  void dispatchContacts(std::vector<ContactPair>& now);
  void updateVehicles();

  // Queries.
  bool accepts(const btCollisionObject* o, LayerMask mask, QueryTriggers triggers) const;
  void fillHit(RaycastHit& hit, Record* r, int child, Vec3 point, Vec3 normal, float distance) const;
  bool ignoresPair(const Record& a, const Record& b) const;

  // The character controller's sweeps (character_controller.cpp).
  unsigned moveCharacter(ColliderSlot& s, Vec3 motion, bool wasGrounded, float stepOffset, float slopeLimit);
};

// Whether a collider's object is a character controller's (those get their own record kind).
bool isCharacter(const Collider& c);
// Two scales alike within rounding: an object's scale read back through its rotation wobbles in the
// last bits as it turns, and a shape rebuilt for that every step costs more than the whole step.
bool sameScale(Vec3 a, Vec3 b);

}  // namespace engine
