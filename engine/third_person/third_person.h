#pragma once
// The third-person character rig's movement pieces.
//
// A third-person rig carries a ThirdPersonMovement (the walking: how fast and how high the
// character goes) and a ThirdPersonBasicBehaviour (the idle and turning behaviour). The game finds
// them on a character, switches them off for cut scenes and tunes the walk. Disabling either
// component is the switch: a disabled piece leaves the rig alone.
//
// ThirdPersonMovement::move() walks the rig when an input reader calls it (nothing moves it
// otherwise): on the CharacterController of its object, it turns the character towards the
// wished direction (turnSpeed degrees a second), walks it at walkSpeed × moveSpeedMultiplier m/s
// times the wish's length (half that crouched), jumps at jumpPower m/s when asked on the ground,
// and falls under gravity. It writes the rig animator's (the Animator on its object) bools
// "OnGround", "Crouch" and floats "Forward" (0..1), "Turn" (-1..1), "Jump" (vertical speed),
// "JumpLeg" when the animator has them.
//
// ThirdPersonInput reads the wish each frame and calls move(): the on-screen `joystick` when
// touchMode() says so, the keyboard axes "Horizontal"/"Vertical" otherwise, turned to the main
// camera's heading; a jump when jumpRequested() says so (the space key by default).
//
// Crouching is the C key.
//
// Scene fields: ThirdPersonMovement "moveSpeedMultiplier" (1), "jumpPower" (7 m/s), "walkSpeed"
// (3.5 m/s), "turnSpeed" (540), "gravity" (20 m/s²); ThirdPersonInput "joystick";
// ThirdPersonBasicBehaviour has none beyond its enabled flag.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

namespace engine {

class ComponentRegistry;
class OnScreenJoystick;

class ThirdPersonMovement : public Component {
 public:
  float moveSpeedMultiplier = 1.0f;
  float jumpPower = 7.0f;
  float walkSpeed = 3.5f;
  float turnSpeed = 540;
  float gravity = 20;

  // One frame of walking towards `wish` (world space, length up to 1; y ignored).
  void move(Vec3 wish, bool crouch, bool jump);
  bool isGrounded() const { return grounded_; }
  float verticalSpeed() const { return vy_; }

  void fields(Fields& f) override;

 private:
  float vy_ = 0;
  bool grounded_ = true;
};

class ThirdPersonBasicBehaviour : public Component {};

class ThirdPersonInput : public Component {
 public:
  Ref<OnScreenJoystick> joystick;

  void fields(Fields& f) override;
  void onUpdate() override;

 protected:
  virtual bool touchMode() const { return false; }
  virtual bool jumpRequested();
};

// Registers "ThirdPersonMovement", "ThirdPersonBasicBehaviour" and "ThirdPersonInput".
void registerThirdPersonComponents(ComponentRegistry& registry);

}  // namespace engine
