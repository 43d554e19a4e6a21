#pragma once
// The open-world town's hub of driving controls and of the player's get-in and get-out requests.
//
// The on-screen controls call the public operations (press and release of the pedals and the
// hand brake send their amount or state); the statics keep what they set for the whole run, across
// scene loads, and the town's car and bike controllers read them while the player drives in touch
// mode. Requests to get in and out share a 3 s cooldown (drivingTimer): in touch mode a get-in and
// a get-out need two taps at least 3 s apart, and `driving` stays as last asked.
//
// Each frame: gg and zz are looked up by name ("SimpleCar (*******)" the player's car,
// "SimpleCar (*******)2" the player's bike); while the orbit camera's `force` flag is set (after a
// get-in) the speed gate runs: with the car's (else the bike's) VehicleAI speed below 10 km/h the
// `boxes` colliders are on and the get-out button works, at 10 or more both are off; with neither
// vehicle the gate leaves them as they are. Then the cooldown runs down to 0.
//
// GetOutVehicle() is refused while the vehicle stands in a "building" zone (its DespawnWhenFar says
// so) or during the cooldown; it makes the get-out button work and clears `force` either way.
// GetOutVehicle2() is the forced get-out of teleports: no building check, and it always ends the
// ride at once (DriveVehicle::FinishExit), so a teleport never carries a seated player along or
// walks them back to the vehicle; `driving` and the cooldown follow the usual rule.
#include <vector>

#include "engine/data/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {
class BoxCollider;
class Button;
class ChaseCamera;
}  // namespace engine

namespace game {

class TownOrbitCamera;

enum class ControlMode : int { simple = 1, touch = 2 };

class GameControl : public engine::Component {
 public:
  static constexpr const char* kPlayerCar = "SimpleCar (*******)";
  static constexpr const char* kPlayerBike = "SimpleCar (*******)2";
  static constexpr const char* kParked = "SimpleCar";
  static constexpr float kCooldown = 3;    // seconds between two requests
  static constexpr float kSpeedGate = 10;  // km/h: the get-out button works below it

  static inline engine::Ref<GameControl> manager;
  static inline float accelFwd = 0, accelBack = 0, steerAmount = 0;
  static inline bool shift = false, brake = false;
  static inline bool driving = false;
  static inline bool jump = false;

  ControlMode controlMode = ControlMode::simple;
  engine::Ref<engine::Object> getInVehicle;
  engine::Ref<engine::Object> gg, zz;
  engine::Ref<TownOrbitCamera> ppcam;
  engine::Ref<engine::Button> enterbutton;
  std::vector<engine::Ref<engine::BoxCollider>> boxes;

  void VehicleAccelForward(float amount) { accelFwd = amount; }
  void VehicleAccelBack(float amount) { accelBack = amount; }
  void VehicleSteer(float amount) { steerAmount = amount; }
  void VehicleHandBrake(bool on) { brake = on; }
  void VehicleShift(bool on) { shift = on; }
  void Jumping() { jump = true; }
  void GetInVehicle();
  void GetOutVehicle();
  void GetOutVehicle2();
  void CameraSwitch();
  // The nearest active object tagged "Vehicle" (also kept in gg), or null; of equally near ones
  // the first in scene order.
  engine::Object* FindClosestEnemy();

  float drivingTimer() const { return drivingTimer_; }
  engine::ChaseCamera* vehicleCamera() const { return vehicleCamera_.get(); }

  void fields(engine::Fields& f) override;
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

 private:
  void LookUpVehicles();
  void SetBoxes(bool on);
  void SetExitButton(bool on);
  engine::Ref<engine::ChaseCamera> vehicleCamera_;
  float drivingTimer_ = 0;
};

// Scene field names of ControlMode.
const engine::EnumNames<ControlMode>& controlModeNames();

}  // namespace game
