#pragma once
// The pieces of the third-person test scene "ThirdPersonTest": characters walked by the keyboard
// through an animator's integer states, an orbit camera turned by a touch drag, a free-fly camera,
// a weapon swap by name and a grid of copies. None of them is used by the phone game's levels.
//
// ThridPersonInput: each frame the main camera is put 3 up and 4 behind its object (turned by
//   CameraAngle degrees about the vertical, which a horizontal drag on TouchField moves by
//   CameraAngleSpeed a pixel) and looks at a point 2 above the object.
// THC3_ctrl / THC1_ctrl: keys by name set the animator ints "battle" and "moving" (tables in the
//   .cpp); on the ground the axis "Vertical" drives the character along its forward at
//   speed × runSpeed and "Horizontal" turns it at turnSpeed degrees a second; gravity (units/s²)
//   always pulls, so in the air it keeps its last horizontal motion and falls ever faster.
// cameraMove: the mouse axes turn the camera (rSpeed degrees a unit of axis, no frame time) and
//   "Vertical"/"Horizontal" fly it along its forward/right at mSpeed units a second.
// PlayerController.SetArsenal(name): the first arsenal entry of that name puts a copy of its
//   right-hand gun on rightGunBone (the gun there before is removed at once) and its controller on
//   the animator; a name no entry has changes nothing. SwitchWeapon picks "Cube" on K.
// spawner: at start, x × y × z copies of its template at world positions span × (i, j, k), children
//   of the spawner.
// OwnThirdPersonController and Shootable carry settings only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class AnimatorController;
class CharacterController;
class Collider;
class DragField;
class OnScreenButton;
class OnScreenJoystick;
class Renderer;
class Rigidbody;
class ThirdPersonMovement;
}  // namespace engine

namespace game {

class ThridPersonInput : public engine::Component {
 public:
  engine::Ref<engine::OnScreenJoystick> LeftJoystick;
  engine::Ref<engine::OnScreenButton> Button;
  engine::Ref<engine::DragField> TouchField;
  engine::Ref<engine::ThirdPersonMovement> Control;  // taken when the scene starts; not driven here
  float CameraAngle = 0;        // degrees
  float CameraAngleSpeed = 0.2f;  // degrees a pixel of drag

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
};

// What THC3_ctrl and THC1_ctrl share: the fields, the ground movement, turning and gravity.
class ThcController : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::CharacterController> controller;
  int battle_state = 0;
  float speed = 6;
  float runSpeed = 3;
  float turnSpeed = 60;  // degrees a second
  float gravity = 20;    // units a second²
  engine::Vec3 moveDirection{};
  float w_sp = 0, r_sp = 0;  // speed and runSpeed as the scene started

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 protected:
  // This frame's key table: the new "moving", or nothing to leave it as it is.
  virtual std::optional<int> ReadKeys() = 0;
  void SetBattle(int state);
  void SetMoving(int value);
  int Random10or11();
};

class THC3_ctrl : public ThcController {
 protected:
  std::optional<int> ReadKeys() override;
};

class THC1_ctrl : public ThcController {
 protected:
  std::optional<int> ReadKeys() override;
};

class cameraMove : public engine::Component {
 public:
  float rSpeed = 3, mSpeed = 20;
  float X = 0, Y = 0;  // degrees
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

struct Arsenal {
  std::string name;
  engine::Ref<engine::Object> rightGun, leftGun;  // templates
  std::shared_ptr<engine::AnimatorController> controller;
  void fields(engine::Fields& f);
};

class PlayerController : public engine::Component {
 public:
  engine::Ref<engine::Object> rightGunBone, leftGunBone;  // the left hand is carried, not used
  std::vector<Arsenal> arsenal;
  engine::Ref<engine::Animator> animator;

  void SetArsenal(std::string name);
  void fields(engine::Fields& f) override;
  void onCreate() override;
};

class SwitchWeapon : public engine::Component {
 public:
  engine::Ref<PlayerController> PController;
  void onStart() override;
  void onUpdate() override;
};

class spawner : public engine::Component {
 public:
  engine::Ref<engine::Object> prefab;  // the template
  int x = 0, y = 0, z = 0;
  float span = 1;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class OwnThirdPersonController : public engine::Component {
 public:
  engine::Ref<engine::OnScreenJoystick> LeftJoystick;
  engine::Ref<engine::OnScreenButton> ShootButton, JumpButton, CrouchButton, CarButton;
  engine::Ref<engine::DragField> TouchField;
  float JumpForce = 5;
  float CameraAngleY = 0;
  float CameraAngleSpeed = 0.1f;
  float CameraPosY = 3;
  float CameraPosSpeed = 0.02f;
  bool isCrouching = false;
  float Cooldown = 0;
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::Collider> collider;
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<engine::Object> particles, car;
  engine::Ref<PlayerController> playerController;
  void fields(engine::Fields& f) override;
};

class Shootable : public engine::Component {};

}  // namespace game
