/*
 * Fits the vehicle kit's controllers, orbit camera and walker to the town by overriding their
 * hooks. TouchDriving is the common switch: in touch mode input comes from GameControl's statics,
 * which all vehicles share, otherwise from the base class. Each vehicle reports its state through
 * its object's name, rewritten from its VehicleAI status.
 */
#include "scenes/town_kit.h"

#include "engine/data/fields.h"
#include "engine/scene/runtime.h"
#include "engine/ui/slider.h"
#include "engine/vehicle/vehicle_parts.h"
#include "scenes/game_control.h"

namespace game {

namespace {

engine::DriveInput touchControls() {
  engine::DriveInput d;
  d.forward = GameControl::accelFwd;
  d.back = GameControl::accelBack;
  d.steer = GameControl::steerAmount;
  d.brake = GameControl::brake;
  d.shift = GameControl::shift;
  return d;
}

// A vehicle without a VehicleAI counts as empty and off, so it gets the parked name.
int statusOf(const engine::Component& c) {
  auto* ai = c.object().getComponent<engine::VehicleAI>();
  return ai ? ai->status : engine::VehicleAI::EmptyOff;
}

void rename(engine::Object& o, const char* name) {
  if (o.name() != name) o.setName(name);
}

}  // namespace

// Without a GameControl in the scene this is false, and the base class's input is used.
bool TouchDriving() {
  GameControl* control = GameControl::manager.get();
  return control && control->controlMode == ControlMode::touch;
}

engine::DriveInput TownCarController::playerInput() const {
  return TouchDriving() ? touchControls() : engine::CarController::playerInput();
}

void TownCarController::onUpdate() {
  const int s = statusOf(*this);
  const bool theirs = s == engine::VehicleAI::EmptyRunning || s == engine::VehicleAI::Player;
  rename(object(), theirs ? GameControl::kPlayerCar : GameControl::kParked);
}

engine::DriveInput TownBikeController::playerInput() const {
  return TouchDriving() ? touchControls() : engine::BikeController::playerInput();
}

void TownBikeController::onUpdate() {
  rename(object(), statusOf(*this) == engine::VehicleAI::Player ? GameControl::kPlayerBike : GameControl::kParked);
}

void TownOrbitCamera::fields(engine::Fields& f) {
  engine::OrbitCamera::fields(f);
  f("fps", fps);
  f("third", third);
  f("newcam", newcam);
  f("yesfps", yesfps);
  f("force", force);
  f("speedxslider", speedxslider);
  f("alllplayer", alllplayer);
}

void TownOrbitCamera::changefps() {
  if (force) yesfps = false;
  else yesfps = !yesfps;
}

void TownOrbitCamera::beforeMotion() {
  if (speedxslider) horizontalSpeed = speedxslider->value();
  // Set before yesfps is read below, so a forced view takes effect in this same frame.
  if (force) yesfps = true;
  // When no object has the tag, the camera keeps its last target.
  if (engine::Object* player = runtime().findWithTag("Player")) target = player;
  if (yesfps) {
    distance = static_cast<float>(newcam);
    targetOffset = fps;
  } else {
    distance = 0;
    targetOffset = third;
  }
  const int layer = yesfps ? 0 : 8;
  for (auto& model : alllplayer)
    if (model) model->setLayer(layer);
}

bool TownWalkerInput::jumpRequested() {
  if (!TouchDriving()) return engine::ThirdPersonInput::jumpRequested();
  const bool asked = GameControl::jump;
  // Cleared on reading, so one press asks for one jump.
  GameControl::jump = false;
  return asked;
}

}  // namespace game
