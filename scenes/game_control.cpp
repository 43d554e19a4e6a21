/*
 * Turns get-in and get-out requests into the shared driving flag, the orbit camera's force flag
 * and the state of the get-out button and box colliders. A get-in sets the camera flag, which
 * makes onUpdate run the speed gate each frame, and both kinds of get-out clear it. Requests
 * change driving only while the cooldown stands at 0, and onUpdate brings it down.
 */
#include "scenes/game_control.h"

#include <limits>

#include "engine/data/fields.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/selectable.h"
#include "engine/vehicle/traffic.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_parts.h"
#include "scenes/drive_vehicle.h"
#include "scenes/open_world_pieces.h"
#include "scenes/town_kit.h"

namespace game {

const engine::EnumNames<ControlMode>& controlModeNames() {
  static const engine::EnumNames<ControlMode> names = {{"simple", ControlMode::simple}, {"touch", ControlMode::touch}};
  return names;
}

void GameControl::fields(engine::Fields& f) {
  f("controlMode", controlMode, controlModeNames());
  f("getInVehicle", getInVehicle);
  f("ppcam", ppcam);
  f("enterbutton", enterbutton);
  f("boxes", boxes);
}

void GameControl::onCreate() { manager = this; }

void GameControl::onStart() {
  // Without a traffic manager the camera stays empty and CameraSwitch does nothing.
  if (engine::TrafficManager* traffic = engine::TrafficManager::find()) vehicleCamera_ = traffic->chaseCamera.get();
}

void GameControl::LookUpVehicles() {
  engine::Runtime& rt = runtime();
  gg = rt.find(kPlayerCar);
  zz = rt.find(kPlayerBike);
}

void GameControl::SetBoxes(bool on) {
  for (auto& b : boxes)
    if (b) b->setEnabled(on);
}

void GameControl::SetExitButton(bool on) {
  if (enterbutton) enterbutton->setInteractable(on);
}

void GameControl::onUpdate() {
  LookUpVehicles();
  if (ppcam && ppcam->force) {
    engine::VehicleAI* ai = nullptr;
    // The car is asked first, so the bike's speed counts only when no car is found. Without a
    // VehicleAI the colliders and the button keep their last state.
    if (gg) ai = gg->getComponent<engine::VehicleAI>();
    else if (zz) ai = zz->getComponent<engine::VehicleAI>();
    if (ai) {
      const bool slow = ai->speed < kSpeedGate;
      SetBoxes(slow);
      SetExitButton(slow);
    }
  }
  // moveTowards stops on its target instead of passing it, so the exact comparisons with 0 in the
  // request methods do succeed.
  drivingTimer_ = engine::moveTowards(drivingTimer_, 0.0f, engine::Time::deltaTime());
}

void GameControl::GetInVehicle() {
  if (drivingTimer_ == 0) {
    driving = true;
    drivingTimer_ = kCooldown;
  }
  LookUpVehicles();
  if (ppcam) ppcam->force = true;
}

void GameControl::GetOutVehicle() {
  SetExitButton(true);
  if (ppcam) ppcam->force = false;
  LookUpVehicles();
  // A vehicle without the despawn piece stands in no building zone.
  DespawnWhenFar* zone = nullptr;
  if (gg) zone = gg->getComponent<DespawnWhenFar>();
  else if (zz) zone = zz->getComponent<DespawnWhenFar>();
  if (zone && zone->inn) return;
  if (drivingTimer_ != 0) return;
  driving = false;
  drivingTimer_ = kCooldown;
}

void GameControl::GetOutVehicle2() {
  SetBoxes(true);
  SetExitButton(true);
  if (ppcam) ppcam->force = false;
  LookUpVehicles();
  if (drivingTimer_ == 0) {
    driving = false;
    drivingTimer_ = kCooldown;
  }
  // A teleport follows: end the ride now, in either control mode, so the player is moved on foot.
  for (DriveVehicle* rider : runtime().findObjectsOfType<DriveVehicle>())
    if (rider->riding()) rider->FinishExit();
}

void GameControl::CameraSwitch() {
  engine::ChaseCamera* cam = vehicleCamera_.get();
  if (!cam) return;
  cam->viewIndex += 1;
  // The index runs from 0 up to and including the number of views: with 3 views it goes 0, 1, 2, 3
  // and back to 0.
  if (cam->viewIndex > static_cast<int>(cam->switchViews.size())) cam->viewIndex = 0;
}

engine::Object* GameControl::FindClosestEnemy() {
  engine::Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const engine::Vec3 here = transform().position();
  for (engine::Object* o : runtime().findAllWithTag("Vehicle")) {
    // Squared distances sort the same way as real ones, without a square root.
    const float d = engine::sqrDistance(o->transform().position(), here);
    if (d < bestDistance) {
      bestDistance = d;
      best = o;
    }
  }
  // gg keeps this object only until the next LookUpVehicles, which sets it by name again.
  gg = best;
  return best;
}

}  // namespace game
