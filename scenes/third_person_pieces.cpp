/*
 * Drives the test scene's characters, cameras, weapon swap and copies, mostly from each frame's
 * input. The two key-table characters share one update in their base class: the derived table
 * first picks the animation state and the run factor, then the base turns that factor into motion.
 * SwitchWeapon only passes a name to the PlayerController on its own object, which swaps the gun
 * and the animator's controller. Sibling components are fetched once, at creation or scene start,
 * and tested before use, so a missing one turns off just the part that needs it.
 */
#include "scenes/third_person_pieces.h"

#include "engine/anim/animator.h"
#include "engine/data/fields.h"
#include "engine/data/prefab.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/third_person/third_person.h"

namespace game {

// ---------------------------------------------------------------- ThridPersonInput

void ThridPersonInput::fields(engine::Fields& f) {
  f("LeftJoystick", LeftJoystick);
  f("Button", Button);
  f("TouchField", TouchField);
  f("CameraAngleSpeed", CameraAngleSpeed);
}

void ThridPersonInput::onStart() { Control = getComponent<engine::ThirdPersonMovement>(); }

void ThridPersonInput::onUpdate() {
  // The angle is added up even while there is no main camera, so a camera that appears later
  // starts from the current angle. With the default factor a drag of 50 pixels turns it by 10
  // degrees.
  if (engine::DragField* field = TouchField.get()) CameraAngle += field->dragDelta().x * CameraAngleSpeed;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec3 own = transform().position();
  engine::Transform& t = camera->transform();
  // Turning the offset about the vertical leaves its height at 3 and moves it on a circle of
  // radius 4: at 0 degrees it is (0, 3, 4), at 90 degrees (4, 3, 0). The object's own rotation
  // plays no part.
  t.setPosition(own + engine::Quat::angleAxis(CameraAngle, engine::Vec3::up()) * engine::Vec3{0, 3, 4});
  t.lookAt(own + engine::Vec3{0, 2, 0}, engine::Vec3::up());
}

// ---------------------------------------------------------------- THC3_ctrl, THC1_ctrl

void ThcController::fields(engine::Fields& f) {
  f("battle_state", battle_state);
  f("speed", speed);
  f("runSpeed", runSpeed);
  f("turnSpeed", turnSpeed);
  f("gravity", gravity);
}

void ThcController::onStart() {
  anim = getComponent<engine::Animator>();
  controller = getComponent<engine::CharacterController>();
  w_sp = speed;
  // The key tables overwrite runSpeed, so its starting value is kept here for them to go back to.
  // Scaling runSpeed itself would shrink it further on each frame the key is held.
  r_sp = runSpeed;
}

// The state is stored even without an animator, because the key tables choose their walking values
// by battle_state.
void ThcController::SetBattle(int state) {
  if (engine::Animator* a = anim.get()) a->setInt("battle", state);
  battle_state = state;
}

void ThcController::SetMoving(int value) {
  if (engine::Animator* a = anim.get()) a->setInt("moving", value);
}

int ThcController::Random10or11() { return runtime().random().range(10, 12); }

void ThcController::onUpdate() {
  // Runs before the movement because the table also sets runSpeed, which the lines below use in
  // the same frame. It also runs without a CharacterController, so the animations still answer the
  // keys.
  if (std::optional<int> moving = ReadKeys()) SetMoving(*moving);

  engine::CharacterController* cc = controller.get();
  if (!cc) {
    engine::log::warnOnce("THC without controller", "A third-person test character has no CharacterController: it does not move");
    return;
  }
  const engine::Input& in = engine::Input::current();
  float dt = runtime().time().delta();
  if (cc->isGrounded()) {
    // Replaces the whole vector, which also drops the fall speed gathered in the air. With speed
    // 6, runSpeed 3 and the axis at 1 this is 18 units a second. The turn comes after it, so a new
    // heading steers the motion from the next grounded frame on.
    moveDirection = transform().forward() * (in.axis("Vertical") * speed * runSpeed);
    transform().rotate({0, in.axis("Horizontal") * turnSpeed * dt, 0});
  }
  // Frame time enters twice, here to turn acceleration into speed and below to turn speed into
  // distance. On the ground, with gravity 20 and a frame of 0.02 s, y is -0.4 and the move is
  // 0.008 down.
  moveDirection.y -= gravity * dt;
  cc->move(moveDirection * dt);
}

std::optional<int> THC3_ctrl::ReadKeys() {
  const engine::Input& in = engine::Input::current();
  // The battle keys come first so that a new state already counts for the arrows in this frame.
  // With both held, "2" wins.
  if (in.key("1")) SetBattle(0);
  if (in.key("2")) SetBattle(1);
  std::optional<int> moving;
  if (in.key("up")) {
    // The comma keeps both assignments under the one condition. A battle_state other than 0 or 1,
    // which the scene field allows, leaves "moving" and runSpeed as they were.
    if (battle_state == 0) moving = 1, runSpeed = 1;
    else if (battle_state == 1) moving = 2, runSpeed = r_sp;
  } else if (in.key("down")) {
    if (battle_state == 0) moving = 20, runSpeed = 0.5f;
    else if (battle_state == 1) moving = 21, runSpeed = r_sp * 0.5f;
  } else {
    moving = 0;
  }
  // One-frame actions, later ones winning.
  if (in.mouseButtonDown(0)) moving = 4;
  if (in.mouseButtonDown(1)) moving = 5;
  if (in.mouseButtonDown(2)) moving = 6;
  if (in.keyDown("i")) moving = 98;
  if (in.keyDown("o")) moving = 99;
  if (in.keyDown("u")) moving = Random10or11();
  if (in.keyDown("x")) moving = 8;
  return moving;
}

std::optional<int> THC1_ctrl::ReadKeys() {
  const engine::Input& in = engine::Input::current();
  // Keys "1" to "4" select states 0 to 3; with several held, the highest wins, as it is set last.
  for (int state = 0; state < 4; ++state)
    if (in.key(std::string(1, static_cast<char>('1' + state)))) SetBattle(state);
  std::optional<int> moving;
  if (in.key("up")) {
    switch (battle_state) {
      case 0: moving = 1, runSpeed = 1; break;
      case 1: moving = 2, runSpeed = r_sp; break;
      case 2: moving = 3, runSpeed = 0.66f; break;
      // The zero factor stops the walk while "up" is held, but turning still works.
      case 3: runSpeed = 0; break;  // "moving" stays as it was
      default: break;
    }
  } else {
    moving = 0;
  }
  if (in.mouseButtonDown(0)) moving = 4;
  if (in.mouseButtonDown(1)) moving = 5;
  if (in.mouseButtonDown(2)) moving = 6;
  if (in.keyDown("i")) moving = 13;
  if (in.keyDown("o")) moving = 12;
  if (in.keyDown("u")) moving = Random10or11();
  // "p" and "z" send one value on press and another on release. Releasing "z" writes 0 even with
  // "up" held, and the walking value returns on the next frame.
  if (in.keyDown("p")) moving = 14;
  if (in.keyUp("p")) moving = 15;
  if (in.keyDown("z")) moving = 17;
  if (in.keyUp("z")) moving = 0;
  if (in.keyDown("x")) moving = 7;
  if (in.keyDown("c")) moving = 8;
  if (in.keyDown("space")) moving = 16;
  if (in.keyDown("v")) moving = 18;
  return moving;
}

// ---------------------------------------------------------------- cameraMove

void cameraMove::fields(engine::Fields& f) {
  f("rSpeed", rSpeed);
  f("mSpeed", mSpeed);
}

void cameraMove::onUpdate() {
  const engine::Input& in = engine::Input::current();
  X += in.axis("Mouse X") * rSpeed;
  Y += in.axis("Mouse Y") * rSpeed;
  engine::Transform& t = transform();
  // Pitch is applied first and yaw about the vertical after it, so the view never rolls. X and Y
  // count from 0, so the first update replaces the rotation the scene gave the camera. The flight
  // below already uses the new directions.
  t.setLocalRotation(engine::Quat::angleAxis(X, engine::Vec3::up()) * engine::Quat::angleAxis(Y, -engine::Vec3::right()));
  float dt = runtime().time().delta();
  t.setPosition(t.position() + t.forward() * (mSpeed * in.axis("Vertical") * dt) + t.right() * (mSpeed * in.axis("Horizontal") * dt));
}

// ---------------------------------------------------------------- PlayerController, SwitchWeapon

void Arsenal::fields(engine::Fields& f) {
  f("name", name);
  f("rightGun", rightGun);
  f("leftGun", leftGun);
  f("controller", controller);
}

void PlayerController::fields(engine::Fields& f) {
  f("rightGunBone", rightGunBone);
  f("leftGunBone", leftGunBone);
  f("arsenal", arsenal);
}

void PlayerController::onCreate() {
  // Must come before SetArsenal, which puts the first entry's controller on this animator.
  animator = getComponent<engine::Animator>();
  if (!arsenal.empty()) SetArsenal(arsenal.front().name);
}

void PlayerController::SetArsenal(std::string name) {
  const Arsenal* entry = nullptr;
  for (const Arsenal& a : arsenal)
    if (a.name == name) {
      entry = &a;
      break;
    }
  if (!entry) return;
  if (engine::Object* bone = rightGunBone.get()) {
    // The bone's first child is taken to be the gun, whatever it is, so nothing else may hang
    // there first. It goes even when the new entry has no right-hand gun, which leaves the hand
    // empty.
    if (bone->transform().childCount() > 0) {
      // Taken off the bone at once: a second swap in the same frame finds the new gun, not this one.
      engine::Object& old = bone->transform().child(0)->object();
      old.transform().setParent(nullptr);
      runtime().destroy(&old);
    }
    if (engine::Object* gun = entry->rightGun.get()) {
      engine::InstantiateOptions at;
      at.parent = bone;
      at.position = engine::Vec3{};
      at.rotation = engine::Quat::angleAxis(90, engine::Vec3::right());
      at.worldSpace = false;
      if (engine::Object* copy = engine::instantiate(*gun, at)) copy->setActive(true);
    }
  }
  if (engine::Animator* a = animator.get()) a->setController(entry->controller);
}

void SwitchWeapon::onStart() { PController = getComponent<PlayerController>(); }

void SwitchWeapon::onUpdate() {
  if (engine::Input::current().keyDown(engine::KeyCode::K))
    if (PlayerController* p = PController.get()) p->SetArsenal("Cube");
}

// ---------------------------------------------------------------- spawner

void spawner::fields(engine::Fields& f) {
  f("prefab", prefab);
  f("x", x);
  f("y", y);
  f("z", z);
  f("span", span);
}

void spawner::onStart() {
  engine::Object* original = prefab.get();
  if (!original) {
    // Warns only if the grid would have held copies; a zero or negative count on any axis makes
    // none. With x, y, z = 2, 1, 3 and span 1.5 there are six, the last at (1.5, 0, 3).
    if (x > 0 && y > 0 && z > 0) engine::log::warn("The spawner {} has no template: nothing is made", object().name());
    return;
  }
  for (int i = 0; i < x; ++i)
    for (int j = 0; j < y; ++j)
      for (int k = 0; k < z; ++k) {
        engine::InstantiateOptions at;
        at.parent = &object();
        at.position = engine::Vec3{span * static_cast<float>(i), span * static_cast<float>(j), span * static_cast<float>(k)};
        at.rotation = engine::Quat::identity();
        if (engine::Object* copy = engine::instantiate(*original, at)) copy->setActive(true);
      }
}

// ---------------------------------------------------------------- OwnThirdPersonController

void OwnThirdPersonController::fields(engine::Fields& f) {
  f("LeftJoystick", LeftJoystick);
  f("ShootButton", ShootButton);
  f("JumpButton", JumpButton);
  f("CrouchButton", CrouchButton);
  f("CarButton", CarButton);
  f("TouchField", TouchField);
  f("JumpForce", JumpForce);
  f("CameraAngleY", CameraAngleY);
  f("CameraAngleSpeed", CameraAngleSpeed);
  f("CameraPosY", CameraPosY);
  f("CameraPosSpeed", CameraPosSpeed);
  f("isCrouching", isCrouching);
  f("Cooldown", Cooldown);
  f("body", body);
  f("collider", collider);
  f("renderer", renderer);
  f("particles", particles);
  f("car", car);
  f("playerController", playerController);
}

}  // namespace game
