#pragma once
// What every drivable car and bike of the open-world town carries for the game: its AI switch
// (who drives it, how fast it goes) and its record of parts (where the driver gets in and sits,
// the door, the chase camera's views of it).
//
// VehicleAI.status: 0 empty with the engine off, 1 empty with the engine running, 2 driven by
// the traffic, 3 driven by the player. `speed` is the vehicle's speed in km/h, written each fixed
// step by the vehicle's controller (traffic cars by their route); without a controller it keeps
// what it was given.
//
// CarRecord and BikeRecord (a bike has no door): "handleTrigger" (the object with the trigger
// the driver stands in to get in), "door" (cars: the door turned about its hinge), "sitPoint"
// (where the driver sits), "driving" (the record's own flag), and the chase camera's views:
// "switchViews" (camera positions in the vehicle's space, for the views after the default one),
// "viewDistance" (6 m behind), "viewHeight" (2.2 m up) and "viewAngle" (10 degrees down).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace engine {

class ComponentRegistry;
class Runtime;

class VehicleAI : public Component {
 public:
  enum Status : int { EmptyOff = 0, EmptyRunning = 1, Traffic = 2, Player = 3 };
  int status = EmptyOff;
  float speed = 0;  // km/h

  // The enabled vehicle of `runtime` the player drives (status 3), or null.
  static VehicleAI* playerDriven(const Runtime& runtime);

  void fields(Fields& f) override;
  void onEnable() override;
  void onDisable() override;
};

class VehicleRecord : public Component {
 public:
  Ref<Object> handleTrigger;
  Ref<Object> sitPoint;
  bool driving = false;
  std::vector<Vec3> switchViews;
  float viewDistance = 6;
  float viewHeight = 2.2f;
  float viewAngle = 10;

  void fields(Fields& f) override;
};

class CarRecord : public VehicleRecord {
 public:
  Ref<Object> door;
  void fields(Fields& f) override;
};

class BikeRecord : public VehicleRecord {};

// Registers every component of the vehicle kit for scene files: "VehicleAI", "CarRecord",
// "BikeRecord", "CarController", "BikeController", "TrafficManager", "TrafficCar",
// "OrbitCamera", "ChaseCamera", "DrivingHud".
void registerVehicleComponents(ComponentRegistry& registry);

}  // namespace engine
