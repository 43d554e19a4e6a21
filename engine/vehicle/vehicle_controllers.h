#pragma once
// The drivable cars and bikes: a controller on a RaycastVehicle chassis that turns driving
// inputs into engine force, brake and steering.
//
// Each fixed step the controller reads its object's VehicleAI: while the player drives it
// (status 3) it asks playerInput() for the controls (by default the keyboard: "Vertical" throttle
// and reverse, "Horizontal" steering, space the hand brake, left shift the boost); an empty
// vehicle holds its hand brake. It then writes the vehicle's speed (km/h) back to the VehicleAI.
// Cars and bikes drive alike; a bike is kept upright (no roll) and steers quicker.
//
// Needs a RaycastVehicle and a VehicleAI on its object; without them it does nothing (logged once).
//
// The wheel models (`wheels`, in the RaycastVehicle's wheel order) are put on their wheels' hubs
// in the late update. The engine (`engineSound`, a looping source) runs while the engine does
// (status 1 or 3), its pitch rising with the speed: `idlePitch` standing, `topPitch` at topSpeed.
//
// Scene fields: "wheels" (objects), "engineSound", "idlePitch" (0.3), "topPitch" (0.8), "engineForce" (3000 N at full throttle), "brakeForce" (80), "maxSteer" (30 degrees),
// "topSpeed" (90 km/h: no more force above it), "boost" (1.5: the shift control's force factor);
// CarController also "openDoor" and "closeDoor" (audio sources played when a door opens and shuts).
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

#include <vector>

namespace engine {

class AudioSource;
class RaycastVehicle;
class VehicleAI;

struct DriveInput {
  float forward = 0;  // 0..1 throttle
  float back = 0;     // 0..1 reverse
  float steer = 0;    // -1 (left) .. 1 (right)
  bool brake = false;
  bool shift = false;
};

class VehicleController : public Component {
 public:
  float engineForce = 3000;
  float brakeForce = 80;
  float maxSteer = 30;
  float topSpeed = 90;
  float boost = 1.5f;
  std::vector<Ref<Object>> wheels;
  Ref<AudioSource> engineSound;
  float idlePitch = 0.3f, topPitch = 0.8f;

  // The controls the player gives this step (the keyboard unless a subclass says otherwise).
  virtual DriveInput playerInput() const;
  // What was applied at the last fixed step.
  const DriveInput& lastInput() const { return last_; }
  VehicleAI* ai() const;

  void fields(Fields& f) override;
  void onFixedUpdate() override;
  void onLateUpdate() override;

 protected:
  virtual bool keepUpright() const { return false; }

 private:
  DriveInput last_{};
  bool warned_ = false;
};

class CarController : public VehicleController {
 public:
  Ref<AudioSource> openDoor, closeDoor;
  void fields(Fields& f) override;
};

class BikeController : public VehicleController {
 protected:
  bool keepUpright() const override { return true; }
};

}  // namespace engine
