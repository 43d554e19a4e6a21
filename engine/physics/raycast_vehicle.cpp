// The raycast vehicle: Bullet's raycast vehicle on the chassis' rigid body.
#include "engine/physics/raycast_vehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

namespace {

// The wheels' rays: everything solid except the chassis itself.
struct WheelRays : btVehicleRaycaster {
  WheelRays(btDiscreteDynamicsWorld& world, const Record& chassis) : world(world), chassis(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Cb : btCollisionWorld::ClosestRayResultCallback {
      Cb(const btVector3& a, const btVector3& b, const Record& c) : ClosestRayResultCallback(a, b), chassis(c) {}
      // Replaces Bullet's group and mask test without calling it, so collision layers do not
      // decide what a wheel can stand on. Comparing owners as well as records keeps the chassis'
      // owner from holding up its own wheels.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Record* r = recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return r && r != &chassis && r->owner != chassis.owner && !r->trigger && !r->colliders.empty();
      }
      const Record& chassis;
    } cb(from, to, chassis);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    // Bullet turns this fraction into the spring's length: the ray is rest length plus radius
    // long, so with 0.3 and 0.4 a fraction of 0.8 means a hit at 0.56 m and a spring of 0.16 m.
    result.m_distFraction = cb.m_closestHitFraction;
    // Bullet takes a non-null result as ground contact, and null as a wheel hanging free.
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
  btDiscreteDynamicsWorld& world;
  const Record& chassis;
};

// The field values a Bullet vehicle was built from. updateVehicles compares them with the
// component's present ones to find out whether code has edited a field since.
struct Config {
  std::vector<Vec3> positions;
  std::vector<int> steered, driven;
  float radius, rest, stiffness, damping, compression, friction, roll;
  bool operator==(const Config&) const = default;
};

Config configOf(const RaycastVehicle& v) {
  // Filled by position: the order must match Config's members, and two swapped floats would still
  // compile.
  return {v.wheelPositions, v.steeredWheels, v.drivenWheels, v.wheelRadius, v.suspensionRestLength, v.suspensionStiffness,
          v.suspensionDamping, v.suspensionCompression, v.frictionSlip, v.rollInfluence};
}

}  // namespace

// What Bullet needs for one enabled vehicle. The vehicle points to the ray caster and to the
// chassis' body, and the ray caster refers to the chassis' record.
struct RaycastVehicle::State {
  PhysicsWorld::Impl* world = nullptr;
  Record* chassis = nullptr;
  std::unique_ptr<WheelRays> rays;
  std::unique_ptr<btRaycastVehicle> vehicle;
  Config config;

  void tearDown() {
    // The world keeps a plain pointer to the action, so it is taken out before the vehicle is
    // destroyed; the rays go after the vehicle that uses them. The old config may stay, since a
    // null vehicle is enough to force a new build.
    if (vehicle && world) world->dynamics.removeAction(vehicle.get());
    vehicle.reset();
    rays.reset();
    chassis = nullptr;
  }
  ~State() { tearDown(); }
};

RaycastVehicle::RaycastVehicle() = default;

RaycastVehicle::~RaycastVehicle() {
  // Covers destruction while still enabled, which would otherwise leave a dangling pointer in the
  // world's vehicle list.
  if (world_) onDisable();
}

void RaycastVehicle::fields(Fields& f) {
  f("wheelPositions", wheelPositions);
  f("steeredWheels", steeredWheels);
  f("drivenWheels", drivenWheels);
  f("wheelRadius", wheelRadius);
  f("suspensionRestLength", suspensionRestLength);
  f("suspensionStiffness", suspensionStiffness);
  f("suspensionDamping", suspensionDamping);
  f("suspensionCompression", suspensionCompression);
  f("frictionSlip", frictionSlip);
  f("rollInfluence", rollInfluence);
}

void RaycastVehicle::onEnable() {
  if (world_) return;
  world_ = &PhysicsWorld::of(runtime());
  // Only an empty state is made here; the Bullet vehicle waits for updateVehicles, which first
  // checks that the chassis has a dynamic body in the world.
  state_ = std::make_unique<State>();
  state_->world = &world_->impl();
  world_->impl().vehicles.push_back(this);
}

void RaycastVehicle::onDisable() {
  if (!world_) return;
  auto& list = world_->impl().vehicles;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // Engine force, brake and steering live in the component, not in the state, so they apply again
  // after the next enable.
  state_.reset();
  world_ = nullptr;
}

// Brings each enabled vehicle in line with its body and fields, building or dropping the Bullet
// vehicle as needed, then hands the current controls to its wheels.
void PhysicsWorld::Impl::updateVehicles() {
  for (RaycastVehicle* v : vehicles) {
    RaycastVehicle::State& st = *v->state_;
    BodySlot* b = bodyOn(v->object());
    Record* chassis = b && b->record->isDynamic() && b->record->inWorld ? b->record : nullptr;
    Config config = configOf(*v);
    // Three things make a built vehicle stale: another chassis record (or none), an edited field,
    // or the same record holding a new Bullet body. Changing wheelRadius from 0.4 to 0.5, for
    // example, rebuilds all the wheels, and their spin and suspension state start afresh.
    if (st.chassis != chassis || !(st.config == config) ||
        (st.vehicle && st.vehicle->getRigidBody() != (chassis ? chassis->rigid() : nullptr)))
      st.tearDown();
    if (!chassis) {
      log::warnOnce("vehicle without body", "A raycast vehicle needs a dynamic rigidbody with a collider on its object; it stays still");
      continue;
    }
    if (!st.vehicle) {
      st.chassis = chassis;
      st.config = config;
      st.rays = std::make_unique<WheelRays>(dynamics, *chassis);
      btRaycastVehicle::btVehicleTuning tuning;
      tuning.m_suspensionStiffness = config.stiffness;
      tuning.m_suspensionDamping = config.damping;
      tuning.m_suspensionCompression = config.compression;
      tuning.m_frictionSlip = config.friction;
      st.vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis->rigid(), st.rays.get());
      st.vehicle->setCoordinateSystem(0, 1, 2);  // right +X, up +Y, forward +Z
      for (std::size_t i = 0; i < config.positions.size(); ++i) {
        // Goes to Bullet as its front-wheel flag; the steering angle itself is set per wheel
        // below.
        bool steered = std::count(config.steered.begin(), config.steered.end(), static_cast<int>(i)) > 0;
        // An axle along -X makes the wheels roll toward +Z under a positive engine force.
        btWheelInfo& w = st.vehicle->addWheel(toBt(config.positions[i]), btVector3(0, -1, 0), btVector3(-1, 0, 0), config.rest,
                                              config.radius, tuning, steered);
        w.m_wheelsDampingRelaxation = config.damping;
        w.m_wheelsDampingCompression = config.compression;
        w.m_rollInfluence = config.roll;
      }
      // Engine force is only a number stored on a wheel and wakes nothing, so a parked chassis
      // that fell asleep would not respond to it.
      chassis->rigid()->forceActivationState(DISABLE_DEACTIVATION);
      dynamics.addAction(st.vehicle.get());
    }
    for (int i = 0; i < st.vehicle->getNumWheels(); ++i) {
      // Each driven wheel gets the whole force, not a share: 1000 N with drivenWheels {2, 3} gives
      // 2000 N in total, and wheels 0 and 1 are set to 0.
      bool driven = config.driven.empty() || std::count(config.driven.begin(), config.driven.end(), i) > 0;
      bool steered = std::count(config.steered.begin(), config.steered.end(), i) > 0;
      st.vehicle->applyEngineForce(driven ? v->engineForce_ : 0, i);
      st.vehicle->setBrake(v->brake_, i);
      // Bullet wants radians, and a positive turn about +Y swings +Z toward +X: 30 degrees becomes
      // about 0.52, a right turn.
      st.vehicle->setSteeringValue(steered ? v->steering_ * kDegToRad : 0, i);
    }
  }
}

namespace {
// Null while the component is disabled, before the vehicle is built, or for an index out of range.
// The index is checked against the built wheels, as wheelPositions may have been edited since.
const btWheelInfo* wheelOf(const RaycastVehicle::State* st, int i) {
  if (!st || !st->vehicle || i < 0 || i >= st->vehicle->getNumWheels()) return nullptr;
  return &st->vehicle->getWheelInfo(i);
}
}  // namespace

bool RaycastVehicle::wheelInContact(int i) const {
  const btWheelInfo* w = wheelOf(state_.get(), i);
  return w && w->m_raycastInfo.m_isInContact;
}

Vec3 RaycastVehicle::wheelContactPoint(int i) const {
  const btWheelInfo* w = wheelOf(state_.get(), i);
  // For a wheel in the air Bullet leaves the far end of its ray here, so the point means ground
  // only when wheelInContact is true.
  return w ? fromBt(w->m_raycastInfo.m_contactPointWS) : Vec3{};
}

Vec3 RaycastVehicle::wheelPosition(int i) const {
  const btWheelInfo* w = wheelOf(state_.get(), i);
  // Without a built vehicle this is the suspension's mount, with no spring drop, so the hub
  // appears higher than it will once driving. A bad index gives the origin.
  if (!w) return i >= 0 && i < wheelCount() ? transform().transformPoint(wheelPositions[i]) : Vec3{};
  return fromBt(w->m_worldTransform.getOrigin());
}

Quat RaycastVehicle::wheelRotation(int i) const {
  const btWheelInfo* w = wheelOf(state_.get(), i);
  if (!w) return transform().rotation();
  return fromBt(w->m_worldTransform.getRotation());
}

float RaycastVehicle::forwardSpeed() const {
  const Rigidbody* body = object().getComponent<Rigidbody>();
  if (!body) return 0;
  // Sideways sliding does not count: facing +Z with velocity (3, 0, 4) gives 4, not 5.
  return dot(body->velocity(), transform().forward());
}

}  // namespace engine
