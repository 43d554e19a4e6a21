#include "engine/vehicle/vehicle_parts.h"

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/vehicle/driving_hud.h"
#include "engine/vehicle/traffic.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_controllers.h"

namespace engine {

void VehicleAI::fields(Fields& f) {
  f("status", status);
  f("speed", speed);
}

void VehicleRecord::fields(Fields& f) {
  f("handleTrigger", handleTrigger);
  f("sitPoint", sitPoint);
  f("driving", driving);
  f("switchViews", switchViews);
  f("viewDistance", viewDistance);
  f("viewHeight", viewHeight);
  f("viewAngle", viewAngle);
}

void CarRecord::fields(Fields& f) {
  VehicleRecord::fields(f);
  f("door", door);
}

void registerVehicleComponents(ComponentRegistry& registry) {
  registry.add<VehicleAI>("VehicleAI");
  registry.add<CarRecord>("CarRecord");
  registry.add<BikeRecord>("BikeRecord");
  registry.add<CarController>("CarController");
  registry.add<BikeController>("BikeController");
  registry.add<TrafficManager>("TrafficManager");
  registry.add<TrafficCar>("TrafficCar");
  registry.add<OrbitCamera>("OrbitCamera");
  registry.add<ChaseCamera>("ChaseCamera");
  registry.add<DrivingHud>("DrivingHud");
}

}  // namespace engine
