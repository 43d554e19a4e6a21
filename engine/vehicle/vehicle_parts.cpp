/*
 * Keeps one process-wide list of enabled vehicles, names the vehicle parts' fields and registers
 * the kit's components. A VehicleAI joins the list when enabled and leaves it when disabled, so
 * the search for the player's vehicle walks that list instead of the scene.
 */
#include "engine/vehicle/vehicle_parts.h"

#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/scene/runtime.h"
#include "engine/vehicle/driving_hud.h"
#include "engine/vehicle/traffic.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_controllers.h"

namespace engine {

namespace {
// The enabled vehicles, so the HUD finds the player's without walking the scene every frame.
std::vector<VehicleAI*>& enabledVehicles() {
  static std::vector<VehicleAI*> all;
  return all;
}
}  // namespace

void VehicleAI::onEnable() { enabledVehicles().push_back(this); }

// Must undo onEnable: the list holds plain pointers, and one left behind would be read by
// playerDriven() after the vehicle is gone.
void VehicleAI::onDisable() { std::erase(enabledVehicles(), this); }

// The list is shared by all runtimes, hence the check on the runtime's address; with two matches
// the one enabled first wins.
VehicleAI* VehicleAI::playerDriven(const Runtime& runtime) {
  for (VehicleAI* v : enabledVehicles())
    if (v->status == Player && &v->runtime() == &runtime) return v;
  return nullptr;
}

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
  // Without this call a car would lose the fields it shares with bikes.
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
