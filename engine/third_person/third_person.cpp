/*
 * Turns player input into a walking, jumping and turning character. Each frame ThirdPersonInput
 * builds a wish in world space from the stick or the axes and hands it to ThirdPersonMovement on
 * the same object. move() turns the character, moves its body and then reports the result to the
 * animator. The vertical speed and the grounded flag carry over from one move to the next.
 */
#include "engine/third_person/third_person.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/data/component_registry.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
// The argument's type picks the overload, so number arguments must be floats: a plain 0 would be
// ambiguous between float and bool.
void setIfThere(Animator& a, const char* name, float v) {
  if (a.hasParameter(name)) a.setFloat(name, v);
}
void setIfThere(Animator& a, const char* name, bool v) {
  if (a.hasParameter(name)) a.setBool(name, v);
}
}  // namespace

void ThirdPersonMovement::fields(Fields& f) {
  f("moveSpeedMultiplier", moveSpeedMultiplier);
  f("jumpPower", jumpPower);
  f("walkSpeed", walkSpeed);
  f("turnSpeed", turnSpeed);
  f("gravity", gravity);
}

void ThirdPersonMovement::move(Vec3 wish, bool crouch, bool jump) {
  const float dt = Time::deltaTime();
  // No time has passed, so nothing changes; a jump asked for in such a frame is not remembered.
  if (dt <= 0) return;
  wish.y = 0;
  // A stick pushed halfway walks at half speed, while a diagonal of (1, 1), about 1.41 long, is
  // capped at full speed.
  float amount = std::min(1.0f, wish.length());
  Transform& t = object().transform();
  float turn = 0;
  if (amount > 1e-3f) {
    const Quat want = Quat::lookRotation(wish / wish.length());
    const Vec3 before = t.forward();
    t.setRotation(rotateTowards(t.rotation(), want, turnSpeed * dt));
    // The sine of the angle turned, as a share of the most this frame allows. At 540 degrees a
    // second and 1/60 s the limit is 9 degrees or 0.157 rad, so turning 4.5 degrees gives about
    // 0.5.
    turn = std::clamp(cross(before, t.forward()).y / std::max(1e-4f, turnSpeed * dt * 0.0174533f), -1.0f, 1.0f);
  } else {
    amount = 0;
  }
  auto* body = object().getComponent<CharacterController>();
  // grounded_ is still the result of the previous move here.
  if (grounded_ && jump && !crouch) vy_ = jumpPower;
  vy_ -= gravity * dt;
  const float speed = walkSpeed * moveSpeedMultiplier * amount * (crouch ? 0.5f : 1.0f);
  // The walk follows the new facing rather than the wish, so the character moves in an arc while
  // it turns.
  const Vec3 motion = t.forward() * (speed * dt) + Vec3{0, vy_ * dt, 0};
  if (body && body->enabled()) {
    body->move(motion);
    grounded_ = body->isGrounded();
  } else {
    // Without an enabled controller there is no ground to test, so the height stays and the
    // character counts as grounded.
    t.setPosition(t.position() + Vec3{motion.x, 0, motion.z});
    grounded_ = true;
  }
  // Only a downward speed is cleared; otherwise gravity would add up while standing and the next
  // fall would start too fast.
  if (grounded_ && vy_ < 0) vy_ = 0;
  if (auto* anim = object().getComponent<Animator>()) {
    setIfThere(*anim, "OnGround", grounded_);
    setIfThere(*anim, "Crouch", crouch);
    setIfThere(*anim, "Forward", amount * (crouch ? 0.5f : 1.0f));
    setIfThere(*anim, "Turn", turn);
    setIfThere(*anim, "Jump", grounded_ ? 0.0f : vy_);
    // In the air the value changes sign every half second of game time: 1 at 12.3 s, -1 at 12.7 s.
    setIfThere(*anim, "JumpLeg", grounded_ ? 0.0f : (std::fmod(static_cast<float>(Time::time()), 1.0f) < 0.5f ? 1.0f : -1.0f));
  }
}

void ThirdPersonInput::fields(Fields& f) { f("joystick", joystick); }

bool ThirdPersonInput::jumpRequested() { return Input::current().keyDown(KeyCode::Space); }

void ThirdPersonInput::onUpdate() {
  auto* mover = object().getComponent<ThirdPersonMovement>();
  if (!mover || !mover->enabled()) return;
  Input& in = Input::current();
  Vec2 axes;
  if (touchMode()) {
    if (joystick) axes = joystick->value();
  } else {
    axes = {in.axis("Horizontal"), in.axis("Vertical")};
  }
  Vec3 fwd = Vec3::forward();
  if (Camera* cam = Camera::main()) fwd = cam->object().transform().forward();
  fwd.y = 0;
  // A camera looking straight up or down leaves no level heading, so the world's forward is used.
  fwd = fwd.length() > 1e-4f ? fwd.normalized() : Vec3::forward();
  const Vec3 right = cross(Vec3::up(), fwd);
  const Vec3 wish = fwd * axes.y + right * axes.x;
  const bool jump = jumpRequested();
  mover->move(wish, in.key(KeyCode::C), jump);
}

void registerThirdPersonComponents(ComponentRegistry& registry) {
  registry.add<ThirdPersonMovement>("ThirdPersonMovement");
  registry.add<ThirdPersonBasicBehaviour>("ThirdPersonBasicBehaviour");
  registry.add<ThirdPersonInput>("ThirdPersonInput");
}

}  // namespace engine
