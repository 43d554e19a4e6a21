#pragma once
// A raycast vehicle: a Rigidbody chassis on wheels that are rays with springs, for the open-world
// cars. Drives on flat ground and slopes; it does not model gears or skids beyond tyre friction.
//
// Needs a dynamic Rigidbody (with a collider) on the same object; without one it does nothing
// (logged once). Wheel positions are where each suspension is fixed to the chassis, in the
// chassis' local space; each wheel's spring hangs straight down from there.
//
// Scene fields: "wheelPositions" (list of Vec3), "steeredWheels" and "drivenWheels" (lists of wheel
// indices; drivenWheels empty = every wheel), "wheelRadius" (0.4 m), "suspensionRestLength"
// (0.3 m), "suspensionStiffness" (20), "suspensionDamping" (2.3), "suspensionCompression" (4.4),
// "frictionSlip" (10.5), "rollInfluence" (0.1).
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/quaternion.h"

namespace engine {

class PhysicsWorld;

class RaycastVehicle : public Component {
 public:
  RaycastVehicle();
  ~RaycastVehicle() override;

  std::vector<Vec3> wheelPositions;
  std::vector<int> steeredWheels;
  std::vector<int> drivenWheels;
  float wheelRadius = 0.4f;
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 20.0f;
  float suspensionDamping = 2.3f;
  float suspensionCompression = 4.4f;
  float frictionSlip = 10.5f;
  float rollInfluence = 0.1f;

  // Driving force on each driven wheel (newtons; negative reverses). Held until changed.
  void setEngineForce(float newtons) { engineForce_ = newtons; }
  // Braking impulse on every wheel (0 releases).
  void setBrake(float force) { brake_ = force; }
  // Steering angle of the steered wheels, degrees; positive turns right (toward +X).
  void setSteering(float degrees) { steering_ = degrees; }
  float engineForce() const { return engineForce_; }
  float brake() const { return brake_; }
  float steering() const { return steering_; }

  int wheelCount() const { return static_cast<int>(wheelPositions.size()); }
  // Whether wheel i touched the ground at the last fixed step, and where.
  bool wheelInContact(int i) const;
  Vec3 wheelContactPoint(int i) const;
  // World pose of wheel i's hub (steering and spin included), for the wheel models.
  Vec3 wheelPosition(int i) const;
  Quat wheelRotation(int i) const;
  // Speed along the chassis' forward (+Z) axis, m/s; negative when reversing.
  float forwardSpeed() const;

  void fields(Fields& f) override;
  void onEnable() override;
  void onDisable() override;

  struct State;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<State> state_;
  float engineForce_ = 0, brake_ = 0, steering_ = 0;
};

}  // namespace engine
