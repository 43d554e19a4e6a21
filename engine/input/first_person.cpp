/*
 * Turns joystick, touch pad, keyboard and mouse input into walking and looking. FirstPersonInput
 * yields a move vector of length 1 at most and a look step in degrees. The controller reads the
 * first in onUpdate() and moves its object, through a CharacterMover if there is one. The camera
 * reads the second in onLateUpdate(), turning the body for yaw and only itself for pitch and roll,
 * and takes its head bob from the controller's velocity. Active presets, such as "Run", change
 * speed, sway, bob and roll on both sides. Neither side acts while the player is paused or no time
 * passes.
 */
#include "engine/input/first_person.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/data/fields.h"
#include "engine/input/character_mover.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/input/player_events.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

Input& inputFor(const Component& c) { return Input::of(c.runtime()); }

// Shortens long vectors only: (1, 1) becomes about (0.71, 0.71), so diagonals are not faster,
// while a half-pushed stick at (0.5, 0) keeps its half speed.
Vec2 clampLength(Vec2 v) {
  float l = v.length();
  return l > 1 ? v / l : v;
}

// Maps to the range above -180 up to 180: 350 becomes -10 and -180 becomes 180. Pitch needs this
// form, or a slight tilt read back as 350 would be clamped to the wrong limit.
float signedAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

float wave(float amplitude, float hertz, float clock) { return amplitude * std::sin(2 * kPi * hertz * clock); }

}  // namespace

// ---------------------------------------------------------------- input

Vec2 FirstPersonInput::moveInput() const {
  // A held joystick replaces the keyboard axes rather than adding to them.
  if (OnScreenJoystick* j = joystick_.get(); j && j->isHeld()) return clampLength(j->value());
  if (!keyboardMove_) return {};
  Input& in = inputFor(*this);
  return clampLength({in.axis("Horizontal"), in.axis("Vertical")});
}

Vec2 FirstPersonInput::lookInput() const {
  Input& in = inputFor(*this);
  Vec2 pixels{};
  DragField* pad = lookPad_.get();
  bool padHasMouse = false;
  if (pad && pad->isTouched()) {
    // A TouchPad supplies its own value(); a plain DragField gives its raw drag.
    auto* touchPad = pad->as<TouchPad>();
    pixels += touchPad ? touchPad->value() : pad->dragDelta();
    padHasMouse = pad->fingerId() == kMouseFingerId;
  }
  // The mouse turns the view only while the cursor is locked, and not twice when the pad already
  // follows the mouse's emulated touch.
  if (mouseLook_ && in.cursorLocked() && !padHasMouse && !in.mouseFollowsTouch()) pixels += in.mouseDelta();
  // The input is a distance in pixels, not a rate, so it is not multiplied by the frame time.
  Vec2 degrees{pixels.x * lookSensitivity_.x * kDegreesPerPixel, pixels.y * lookSensitivity_.y * kDegreesPerPixel};
  if (invertLook_) degrees.y = -degrees.y;
  return degrees;
}

void FirstPersonInput::setCursorLock(bool locked) {
  Input& in = inputFor(*this);
  in.setCursorLocked(locked);
  in.setCursorVisible(!locked);
}

bool FirstPersonInput::cursorLocked() const { return inputFor(*this).cursorLocked(); }

void FirstPersonInput::fields(Fields& f) {
  f("joystick", joystick_);
  f("lookPad", lookPad_);
  f("lookSensitivity", lookSensitivity_);
  f("keyboardMove", keyboardMove_);
  f("mouseLook", mouseLook_);
  f("invertLook", invertLook_);
}

// ---------------------------------------------------------------- controller

void MovementPreset::fields(Fields& f) {
  f("name", name);
  f("speedMultiplier", speedMultiplier);
  f("swayAmplitude", swayAmplitude);
  f("swayFrequency", swayFrequency);
}

FirstPersonController::FirstPersonController()
    : states_({{"Drunk", 0.7f, 0.35f, 0.3f}, {"Run", 2.0f, 0, 0.5f}}) {}

void FirstPersonController::fields(Fields& f) {
  f("walkSpeed", walkSpeed_);
  f("gravity", gravity_);
  f("input", input_);
  f("states", states_.presets);
}

// The assigned field wins over a component on the same object. The result can be null, and callers
// check for that.
FirstPersonInput* FirstPersonController::input() const {
  if (FirstPersonInput* i = input_.get()) return i;
  return getComponent<FirstPersonInput>();
}

CharacterMover* FirstPersonController::mover() const { return getComponent<CharacterMover>(); }

bool FirstPersonController::paused() const { return PlayerEventHandler::isPlayerPaused(runtime()); }

// Active presets multiply: factors of 0.7 and 2 together give 1.4 times walkSpeed_.
float FirstPersonController::speed() const {
  float multiplier = 1;
  states_.forEachActive([&](const MovementPreset& p) { multiplier *= p.speedMultiplier; });
  return walkSpeed_ * multiplier;
}

// Height is ignored, because velocity_.y is -2 even when standing still on the ground with a
// mover.
bool FirstPersonController::isMoving() const { return Vec2(velocity_.x, velocity_.z).length() > 0.01f; }

bool FirstPersonController::isGrounded() const {
  CharacterMover* m = mover();
  // Without a mover there is no falling, so the body counts as grounded and the camera can still
  // bob.
  return !m || m->isGrounded();
}

void FirstPersonController::teleport(Vec3 position) {
  // Speed gathered in a fall must not carry on at the new place.
  fallSpeed_ = 0;
  if (CharacterMover* m = mover()) m->teleport(position);
  else transform().setPosition(position);
}

void FirstPersonController::makeCurrentValuesDefault() {
  defaultWalkSpeed_ = walkSpeed_;
  if (FirstPersonInput* i = input()) defaultSensitivity_ = i->lookSensitivity();
}

// Goes back to the values last stored by makeCurrentValuesDefault(), which onStart() calls first,
// and also switches off the active presets.
void FirstPersonController::restoreDefaultValues() {
  walkSpeed_ = defaultWalkSpeed_;
  if (FirstPersonInput* i = input()) i->setLookSensitivity(defaultSensitivity_.x, defaultSensitivity_.y);
  states_.clear();
}

void FirstPersonController::onStart() { makeCurrentValuesDefault(); }

void FirstPersonController::onUpdate() {
  float dt = runtime().time().delta();
  if (paused() || dt <= 0) {
    // Clears the last speed so that isMoving() is false during a pause; the early return also
    // keeps dt from being zero in the division below.
    velocity_ = {};
    return;
  }
  FirstPersonInput* in = input();
  Vec2 move = in ? in->moveInput() : Vec2{};
  float sway = 0, swayHertz = 0;
  // Amplitudes add up, but the waves share one frequency, the highest among the active presets.
  states_.forEachActive([&](const MovementPreset& p) {
    sway += p.swayAmplitude;
    swayHertz = std::max(swayHertz, p.swayFrequency);
  });
  swayClock_ += dt;
  // Sway bends a walk sideways but never moves a player who gives no input. At a peak of 0.35, (0,
  // 1) becomes (0.35, 1) and is clamped to about (0.33, 0.94), so it adds no speed beyond full
  // input.
  if (sway > 0 && move.sqrLength() > 0) move = clampLength({move.x + wave(sway, swayHertz, swayClock_), move.y});

  Vec3 forward = transform().forward();
  // Flattened and then normalized, so a tilted body walks level and at full speed.
  forward.y = 0;
  forward = forward.normalized();
  // With up (0, 1, 0) and forward (0, 0, 1) this order gives (1, 0, 0); swapping the operands
  // would mirror left and right.
  Vec3 right = cross(Vec3::up(), forward);
  Vec3 horizontal = (right * move.x + forward * move.y) * speed();

  if (CharacterMover* m = mover()) {
    // A small downward push while grounded keeps the body on slopes and steps down.
    fallSpeed_ = m->isGrounded() ? -2.0f : fallSpeed_ - gravity_ * dt;
    // fallSpeed_ is a speed, negative downward, and becomes a distance here. With gravity_ 10 and
    // dt 0.1, the first frame off the ground goes from -2 to -3.
    Vec3 motion = (horizontal + Vec3(0, fallSpeed_, 0)) * dt;
    m->move(motion);
    // This is the motion asked for, not the distance the mover managed after collisions.
    velocity_ = motion / dt;
  } else {
    transform().setPosition(transform().position() + horizontal * dt);
    velocity_ = horizontal;
  }
}

// ---------------------------------------------------------------- camera

void CameraPreset::fields(Fields& f) {
  f("name", name);
  f("bobMultiplier", bobMultiplier);
  f("lookMultiplier", lookMultiplier);
  f("rollAmplitude", rollAmplitude);
  f("rollFrequency", rollFrequency);
}

FirstPersonCamera::FirstPersonCamera()
    : states_({{"Drunk", 1.0f, 0.8f, 6.0f, 0.25f}, {"Run", 1.6f, 1.0f, 0, 0.5f}}) {}

void FirstPersonCamera::fields(Fields& f) {
  f("body", body_);
  f("input", input_);
  f("pitchLimit", pitchLimit_);
  f("yawLimit", yawLimit_);
  f("bobAmplitude", bobAmplitude_);
  f("bobFrequency", bobFrequency_);
  f("states", states_.presets);
}

// Falls back to the parent's object; null for a camera with neither.
Object* FirstPersonCamera::body() const {
  if (Object* b = body_.get()) return b;
  Transform* parent = transform().parent();
  return parent ? &parent->object() : nullptr;
}

FirstPersonInput* FirstPersonCamera::input() const {
  if (FirstPersonInput* i = input_.get()) return i;
  Object* b = body();
  return b ? b->getComponent<FirstPersonInput>() : nullptr;
}

void FirstPersonCamera::setLookLimits(Vec2 pitchLimit, Vec2 yawLimit) {
  pitchLimit_ = pitchLimit;
  yawLimit_ = yawLimit;
  // The present heading becomes the zero of the new yaw limits: -30 to 30 then allows 30 degrees
  // to either side of where the body faces now.
  yaw_ = 0;
}

void FirstPersonCamera::onStart() {
  restPosition_ = transform().localPosition();
  pitch_ = signedAngle(transform().localEulerAngles().x);
  started_ = true;
}

void FirstPersonCamera::onEnable() {
  // Something else (a death camera) may have turned the camera while this was off.
  if (started_) pitch_ = signedAngle(transform().localEulerAngles().x);
}

void FirstPersonCamera::onLateUpdate() {
  float dt = runtime().time().delta();
  if (!started_ || dt <= 0 || PlayerEventHandler::isPlayerPaused(runtime())) return;

  float bobScale = 1, lookScale = 1, roll = 0, rollHertz = 0;
  states_.forEachActive([&](const CameraPreset& p) {
    bobScale *= p.bobMultiplier;
    lookScale *= p.lookMultiplier;
    roll += p.rollAmplitude;
    rollHertz = std::max(rollHertz, p.rollFrequency);
  });

  Object* b = body();
  // Looked up once a frame: finding a component on the body is a walk of its components.
  FirstPersonInput* in = input();
  Vec2 look = in ? in->lookInput() * lookScale : Vec2{};
  float yawLo = std::min(yawLimit_.x, yawLimit_.y), yawHi = std::max(yawLimit_.x, yawLimit_.y);
  float newYaw = yaw_ + look.x;
  // A span of 720 degrees or more means no yaw limit, so -360 to 360 turns freely.
  if (yawHi - yawLo < 720) newYaw = clamp(newYaw, yawLo, yawHi);
  float turn = newYaw - yaw_;
  yaw_ = newYaw;
  // Applies only this frame's turn on top of the body's rotation, so turns made by other code are
  // kept. The up axis comes first in the product, which turns about the world's vertical even if
  // the body is tilted.
  if (b && turn != 0) b->transform().setRotation(Quat::angleAxis(turn, Vec3::up()) * b->transform().rotation());

  // Positive look.y lowers the pitch. Using min and max lets the limits be given in either order.
  pitch_ = clamp(pitch_ - look.y, std::min(pitchLimit_.x, pitchLimit_.y), std::max(pitchLimit_.x, pitchLimit_.y));
  rollClock_ += dt;
  // The camera's turn is worked out again only when its angles change or something else turned it
  // since: a look held level without a roll leaves it as it is, most frames.
  const Vec3 angles{pitch_, 0, wave(roll, rollHertz, rollClock_)};
  Transform& own = transform();
  const Quat held = own.localRotation();
  // Compares bits, with no tolerance. turnSet_ is read back from the transform after setting, so
  // it matches exactly until something else writes the rotation.
  if (!turnKnown_ || std::memcmp(&angles, &turnAngles_, sizeof angles) != 0 || std::memcmp(&held, &turnSet_, sizeof held) != 0) {
    own.setLocalEulerAngles(angles);
    turnKnown_ = true;
    turnAngles_ = angles;
    turnSet_ = own.localRotation();
  }

  FirstPersonController* c = b ? b->getComponent<FirstPersonController>() : nullptr;
  // Starts from the present height, so when walking stops the camera settles from wherever the bob
  // left it.
  float offset = transform().localPosition().y - restPosition_.y;
  if (c && c->isMoving() && c->isGrounded()) {
    // Bob rate follows real pace: at twice walkSpeed the steps come twice as fast. A walkSpeed of
    // 0 uses pace 1 to avoid dividing by zero.
    float pace = c->walkSpeed() > 0 ? Vec2(c->velocity().x, c->velocity().z).length() / c->walkSpeed() : 1;
    // The phase is accumulated, so a change of pace alters the rate without making the camera
    // jump.
    bobPhase_ += dt * bobFrequency_ * pace * 2 * kPi;
    offset = std::sin(bobPhase_) * bobAmplitude_ * bobScale;
  } else {
    bobPhase_ = 0;
    // Settles at 0.2 units a second: an offset of 0.05 is gone after 0.25 seconds.
    offset = moveTowards(offset, 0, dt * 0.2f);
  }
  // Rebuilt from restPosition_ each frame, so sideways local moves made by other code do not last.
  transform().setLocalPosition(restPosition_ + Vec3(0, offset, 0));
}

}  // namespace engine
