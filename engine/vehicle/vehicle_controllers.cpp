/*
 * Drives a vehicle's physics from the player's input, or holds it on the brake, and matches its
 * sound and wheel objects to the result. The fixed update turns input into engine force, brake and
 * steering for the RaycastVehicle and writes the speed to the VehicleAI. The late update reads
 * that speed back for the engine's pitch and copies the wheel poses out of the physics. The
 * VehicleAI's status, which this code only reads, decides whether the player's input counts.
 */
#include "engine/vehicle/vehicle_controllers.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/vehicle/vehicle_parts.h"

namespace engine {

namespace {
constexpr float kMetresPerSecondToKmh = 3.6f;
}

void VehicleController::fields(Fields& f) {
  f("engineForce", engineForce);
  f("brakeForce", brakeForce);
  f("maxSteer", maxSteer);
  f("topSpeed", topSpeed);
  f("boost", boost);
  f("wheels", wheels);
  f("engineSound", engineSound);
  f("idlePitch", idlePitch);
  f("topPitch", topPitch);
}

void VehicleController::onLateUpdate() {
  if (AudioSource* engine = engineSound.get()) {
    const VehicleAI* brain = ai();
    const bool running = brain && (brain->status == VehicleAI::EmptyRunning || brain->status == VehicleAI::Player);
    if (running) {
      // Half of topSpeed gives a pitch midway between idle and top; beyond topSpeed the pitch
      // stays at topPitch.
      const float k = topSpeed > 0 ? std::clamp(brain->speed / topSpeed, 0.0f, 1.0f) : 0;
      engine->setPitch(idlePitch + (topPitch - idlePitch) * k);
      if (!engine->isPlaying()) engine->play();
    } else if (engine->isPlaying()) {
      engine->stop();
    }
  }
  auto* vehicle = object().getComponent<RaycastVehicle>();
  if (!vehicle) return;
  // Wheel objects pair with physics wheels by index, so their order must match; extras on either
  // side are ignored.
  const int n = std::min(vehicle->wheelCount(), static_cast<int>(wheels.size()));
  for (int i = 0; i < n; ++i) {
    Object* w = wheels[static_cast<std::size_t>(i)].get();
    if (!w) continue;
    w->transform().setPosition(vehicle->wheelPosition(i));
    w->transform().setRotation(vehicle->wheelRotation(i));
  }
}

void CarController::fields(Fields& f) {
  VehicleController::fields(f);
  f("openDoor", openDoor);
  f("closeDoor", closeDoor);
}

VehicleAI* VehicleController::ai() const { return object().getComponent<VehicleAI>(); }

DriveInput VehicleController::playerInput() const {
  Input& in = Input::current();
  DriveInput d;
  const float v = in.axis("Vertical");
  // Splits one axis into two pedals: -0.5 becomes back 0.5 and forward 0.
  d.forward = std::max(0.0f, v);
  d.back = std::max(0.0f, -v);
  d.steer = std::clamp(in.axis("Horizontal"), -1.0f, 1.0f);
  d.brake = in.key(KeyCode::Space);
  d.shift = in.key(KeyCode::LeftShift);
  return d;
}

void VehicleController::onFixedUpdate() {
  auto* vehicle = object().getComponent<RaycastVehicle>();
  VehicleAI* brain = ai();
  if (!vehicle || !brain) {
    // Warns once per vehicle, not on every physics step.
    if (!warned_) log::warn("Vehicle '{}' has no RaycastVehicle or VehicleAI; it stays where it is", object().name());
    warned_ = true;
    return;
  }
  const float speed = vehicle->forwardSpeed() * kMetresPerSecondToKmh;
  DriveInput in;
  if (brain->status == VehicleAI::Player) in = playerInput();
  else in.brake = true;  // an empty vehicle stands on its hand brake
  last_ = in;

  float force = 0;
  const float throttle = std::clamp(in.forward, 0.0f, 1.0f) - std::clamp(in.back, 0.0f, 1.0f);
  // The limits cut the force and do not clamp the speed, so a vehicle can still roll faster
  // downhill. Reverse gets 60% of the force up to 30% of topSpeed: with a topSpeed of 100 it stops
  // pushing at -30 km/h.
  if (throttle > 0 && speed < topSpeed) force = throttle * engineForce;
  if (throttle < 0 && speed > -topSpeed * 0.3f) force = throttle * engineForce * 0.6f;
  if (in.shift) force *= boost;
  vehicle->setEngineForce(force);
  // Reversing against forward motion (or throttling against a roll back) brakes first.
  float brake = in.brake ? brakeForce : 0;
  // The 1 km/h margin lets the vehicle pull away from a standstill without braking against itself.
  // Taking the larger value keeps a full hand brake from being weakened.
  if ((throttle < 0 && speed > 1) || (throttle > 0 && speed < -1)) brake = std::max(brake, brakeForce * 0.5f);
  if (throttle == 0 && !in.brake) brake = brakeForce * 0.05f;  // rolling resistance
  vehicle->setBrake(brake);
  // Less steering at speed keeps the cars on the road.
  const float steerScale = 1.0f / (1.0f + std::fabs(speed) / 60.0f);
  // Steering is halved at 60 km/h and down to a third at 120, the same in reverse.
  vehicle->setSteering(std::clamp(in.steer, -1.0f, 1.0f) * maxSteer * steerScale);

  if (keepUpright()) {
    // No roll: the bike keeps its heading and pitch with its up in the vertical plane.
    if (auto* body = object().getComponent<Rigidbody>()) {
      const Vec3 fwd = object().transform().forward();
      // Skipped within about 18 degrees of vertical, where forward and up nearly line up and give
      // no steady rotation.
      if (std::fabs(fwd.y) < 0.95f) {
        body->setRotation(Quat::lookRotation(fwd, Vec3::up()));
        const Vec3 w = body->angularVelocity();
        // Takes out only the spin about the forward axis, so turning and pitching carry on; left
        // in, the roll would fight the corrected rotation every step.
        body->setAngularVelocity(w - fwd * dot(w, fwd));
      }
    }
  }
  // Stored without its sign, so readers see a positive speed in reverse too.
  brain->speed = std::fabs(speed);
}

}  // namespace engine
