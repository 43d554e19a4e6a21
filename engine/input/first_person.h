#pragma once
// The first-person player: input, movement and camera look.
//
// A player rig is an object with a FirstPersonInput, a FirstPersonController (and usually
// Footsteps and a CharacterMover adapter), and a child camera object with a FirstPersonCamera.
// The controller walks the body from the joystick or the keys; the camera turns the body left and
// right and itself up and down from the look pad or the mouse (the camera's local rotation is its
// pitch and a preset's roll; the yaw lives on the body). All three stand still while the
// runtime's PlayerEventHandler has `pause` set (player_events.h). Times are game seconds (frozen at
// time scale 0), distances metres, angles degrees.
//
// Preset states ("Drunk", "Run") switch on and off by name on the controller, the camera and the
// footsteps separately (preset_states.h); each piece has built-in "Drunk" and "Run" presets that
// scene data may replace.
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/on_screen_controls.h"
#include "engine/input/preset_states.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/quaternion.h"

namespace engine {

class CharacterMover;

// The player's input: what the controller and camera read each frame.
class FirstPersonInput : public Component {
 public:
  // Degrees of turn per pixel of drag at look sensitivity 1.
  static constexpr float kDegreesPerPixel = 0.05f;

  // Walk input this frame: x right, y forward, length at most 1. The joystick while it is held,
  // else the "Horizontal" / "Vertical" axes (when keyboard movement is on).
  Vec2 moveInput() const;
  // Look input this frame in degrees: x turns right, y looks up. The look pad's drag, plus the
  // mouse movement while the cursor is locked (when mouse look is on), times the sensitivity.
  Vec2 lookInput() const;

  // Look sensitivity per axis (x for turning, y for looking up and down). Default 5 and 5.
  Vec2 lookSensitivity() const { return lookSensitivity_; }
  void setLookSensitivity(float x, float y) { lookSensitivity_ = {x, y}; }
  // Locks (hides) or frees the cursor for mouse look.
  void setCursorLock(bool locked);
  bool cursorLocked() const;

  OnScreenJoystick* joystick() const { return joystick_.get(); }
  void setJoystick(OnScreenJoystick* j) { joystick_ = j; }
  DragField* lookPad() const { return lookPad_.get(); }
  void setLookPad(DragField* pad) { lookPad_ = pad; }

  void fields(Fields& f) override;

 private:
  Ref<OnScreenJoystick> joystick_;
  Ref<DragField> lookPad_;  // a TouchPad or a DragField
  Vec2 lookSensitivity_{5, 5};
  bool keyboardMove_ = true;
  bool mouseLook_ = true;
  bool invertLook_ = false;
};

// A movement preset: scales the walking speed and adds a sideways sway.
struct MovementPreset {
  std::string name;
  float speedMultiplier = 1;
  float swayAmplitude = 0;  // share of full sideways input, 0..1
  float swayFrequency = 0.5f;  // Hz
  void fields(Fields& f);
};

class FirstPersonController : public Component {
 public:
  FirstPersonController();

  // Base walking speed in metres per second. Default 2.5.
  float walkSpeed() const { return walkSpeed_; }
  void setWalkSpeed(float metresPerSecond) { walkSpeed_ = metresPerSecond; }
  // The walking speed with the active presets applied.
  float speed() const;
  // Velocity the controller asked its body for on the last frame (world, m/s); zero while paused.
  Vec3 velocity() const { return velocity_; }
  // Walked (horizontally) on the last frame.
  bool isMoving() const;
  bool isGrounded() const;
  // Puts the player at `position` at once (through the character body when there is one).
  void teleport(Vec3 position);

  bool setStateActive(std::string_view name, bool on) { return states_.setActive(name, on, "FirstPersonController"); }
  bool isStateActive(std::string_view name) const { return states_.isActive(name); }

  // The current walking speed and look sensitivity become the default state...
  void makeCurrentValuesDefault();
  // ...which this returns to, with every preset off.
  void restoreDefaultValues();

  void fields(Fields& f) override;
  void onStart() override;
  void onUpdate() override;

 private:
  FirstPersonInput* input() const;
  CharacterMover* mover() const;
  bool paused() const;

  float walkSpeed_ = 2.5f;
  float gravity_ = 20;  // m/s², while not grounded
  Ref<FirstPersonInput> input_;
  PresetStates<MovementPreset> states_;
  float defaultWalkSpeed_ = 2.5f;
  Vec2 defaultSensitivity_{5, 5};
  float fallSpeed_ = 0;
  float swayClock_ = 0;
  Vec3 velocity_{};
};

// A camera preset: scales the head bob and the look, and rolls the view to and fro.
struct CameraPreset {
  std::string name;
  float bobMultiplier = 1;
  float lookMultiplier = 1;
  float rollAmplitude = 0;  // degrees
  float rollFrequency = 0.5f;  // Hz
  void fields(Fields& f);
};

class FirstPersonCamera : public Component {
 public:
  FirstPersonCamera();

  // Look angle up and down in degrees: positive looks down (the local x rotation).
  float pitch() const { return pitch_; }
  // Turn of the body since the yaw limit was last set, in degrees.
  float yaw() const { return yaw_; }
  // Pitch limits (either order; default 90 and -90) and yaw limits around the body's heading
  // now (default -360 and 360: no limit; a span of 720 or more never limits).
  void setLookLimits(Vec2 pitchLimit, Vec2 yawLimit);
  Vec2 pitchLimit() const { return pitchLimit_; }
  Vec2 yawLimit() const { return yawLimit_; }

  bool setStateActive(std::string_view name, bool on) { return states_.setActive(name, on, "FirstPersonCamera"); }
  bool isStateActive(std::string_view name) const { return states_.isActive(name); }

  void fields(Fields& f) override;
  void onStart() override;
  void onEnable() override;
  void onLateUpdate() override;

 private:
  Object* body() const;
  FirstPersonInput* input() const;

  Ref<Object> body_;  // turned left and right; the camera's parent when not set
  Ref<FirstPersonInput> input_;  // on the body when not set
  Vec2 pitchLimit_{90, -90};
  Vec2 yawLimit_{-360, 360};
  float bobAmplitude_ = 0.04f;  // metres
  float bobFrequency_ = 1.8f;   // cycles per second at walking speed
  PresetStates<CameraPreset> states_;
  float pitch_ = 0;
  float yaw_ = 0;
  float bobPhase_ = 0;
  float rollClock_ = 0;
  Vec3 restPosition_{};
  bool started_ = false;
  // The angles the camera's turn was last worked out from, and the turn they gave.
  bool turnKnown_ = false;
  Vec3 turnAngles_{};
  Quat turnSet_{};
};

}  // namespace engine
