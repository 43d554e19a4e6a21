#pragma once
// The town's own rules inside the vehicle kit's pieces: how the player's vehicle is named, where
// the driving controls come from, and the orbit camera's view switch.
//
// TownCarController / TownBikeController: every frame the vehicle is named by its status (a car
// that is empty-and-running or the player's "SimpleCar (*******)", otherwise "SimpleCar"; a bike
// that is the player's "SimpleCar (*******)2", otherwise "SimpleCar"), which is how GameControl
// finds the player's vehicle. While the player drives, the controls are GameControl's statics in
// touch mode and the keyboard in simple mode.
//
// TownOrbitCamera: before its own motion each frame, the orbit speed follows `speedxslider`, the
// target becomes the object tagged "Player", and `force` (set by a get-in) sets `yesfps`; then with
// `yesfps` the distance is `newcam`, the offset `fps` and the models of `alllplayer` go on layer 0,
// without it the distance is 0, the offset `third` and the models go on layer 8. changefps() (the
// view button) clears `yesfps` while forced and toggles it otherwise. Look input comes from the
// touch pad in touch mode and from the mouse in simple mode.
//
// TownWalkerInput: the walker reads the joystick in touch mode (the keyboard in simple mode) and
// takes a jump from GameControl::jump in touch mode, clearing it.
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"
#include "engine/third_person/third_person.h"
#include "engine/vehicle/vehicle_cameras.h"
#include "engine/vehicle/vehicle_controllers.h"

namespace engine {
class Slider;
}

namespace game {

bool TouchDriving();

class TownCarController : public engine::CarController {
 public:
  engine::DriveInput playerInput() const override;
  void onUpdate() override;
};

class TownBikeController : public engine::BikeController {
 public:
  engine::DriveInput playerInput() const override;
  void onUpdate() override;
};

class TownOrbitCamera : public engine::OrbitCamera {
 public:
  engine::Vec3 fps{0, 2.2f, 0};
  engine::Vec3 third{0.4f, 1.9f, -3.2f};
  int newcam = 5;
  bool yesfps = false;
  bool force = false;
  engine::Ref<engine::Slider> speedxslider;
  std::vector<engine::Ref<engine::Object>> alllplayer;

  void changefps();
  void fields(engine::Fields& f) override;

 protected:
  void beforeMotion() override;
  bool touchLook() const override { return TouchDriving(); }
};

class TownWalkerInput : public engine::ThirdPersonInput {
 protected:
  bool touchMode() const override { return TouchDriving(); }
  bool jumpRequested() override;
};

}  // namespace game
