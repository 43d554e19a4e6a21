/*
 * Seats the player and stands him up again, in first or third person. A press or the stand-up
 * button flips `sitme`, switches the player's pieces at once and starts timed routines; onUpdate
 * then moves the third-person rig, while onLateUpdate pins the first-person body. `ff` is the lock
 * both handlers share: each clears it and unlock() sets it again. onStart has to run first, since
 * it finds the player objects and hooks up the button; an object it does not find is skipped.
 */
#include "additions/seats.h"

#include <cmath>

#include "core/game_state.h"
#include "engine/anim/animator.h"
#include "engine/data/fields.h"
#include "engine/input/first_person.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/third_person/third_person.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "core/utils.h"

namespace game {

engine::Vec3 smoothTowards(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                           float deltaTime) {
  // Keeps the division below finite when the smoothing time is zero or negative.
  if (smoothTime < 0.0001f) smoothTime = 0.0001f;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for any x of zero or more, so a long frame
  // cannot throw the motion far off. From rest with smoothTime 0.4 and a frame of 0.1 s: omega is
  // 5, x is 0.5, decay is about 0.606, and the step leaves 1.5 * 0.606, about 91%, of the gap.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const engine::Vec3 change = current - target;
  const engine::Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  return target + (change + temp) * decay;
}

void sit::fields(engine::Fields& f) {
  f("pos", pos);
  f("sitpoint", sitpoint);
  f("rotate", rotate);
  f("Yrotate", Yrotate);
  f("Zrotate", Zrotate);
  f("OPEN", OPEN);
}

void sit::onStart() {
  engine::Runtime& rt = runtime();
  player = rt.findWithTag("Player");
  third = rt.findWithTag("player");
  playeranim = rt.findWithTag("pp");
  BUTTON = rt.find("UP#");
  CAMERA = rt.find("FPSCamera");
  // The level rig names its first-person camera after the player; any first-person camera will do.
  if (!CAMERA)
    if (auto* cam = rt.findObjectOfType<engine::FirstPersonCamera>()) CAMERA = &cam->object();
  // Each seat that finds the button listens to it, so UPPP has to tell by `sitme` whether the
  // click is meant for this one.
  if (BUTTON)
    if (auto* b = BUTTON->getComponent<engine::Button>()) b->onClick.addListener([this] { UPPP(); });
}

bool sit::thirdPerson() const { return GameState::mkmkmkmkm == cam::third; }

void sit::setMoving(bool on) {
  if (!third) return;
  if (auto* m = third->getComponent<engine::ThirdPersonMovement>()) m->setEnabled(on);
  if (auto* b = third->getComponent<engine::ThirdPersonBasicBehaviour>()) b->setEnabled(on);
  // A kinematic body is not moved by forces or gravity, which leaves the rig's position to the
  // glides in onUpdate.
  if (auto* body = third->getComponent<engine::Rigidbody>()) body->setKinematic(!on);
}

void sit::setButton(bool on) {
  if (!BUTTON) return;
  if (auto* b = BUTTON->getComponent<engine::Button>()) b->setInteractable(on);
  if (auto* img = BUTTON->getComponent<engine::Image>()) img->setColor({1, 1, 1, on ? 1.0f : 0.0f});
}

void sit::onPointerDown() {
  // `distance` comes from the last onUpdate, which makes it infinite when there is no player
  // object, so the press is then out of reach.
  if (sitme || distance >= kReach || !ff) return;
  sitme = true;
  setButton(true);
  if (thirdPerson()) {
    if (third)
      if (auto* a = third->getComponent<engine::Animator>()) a->setBool("sit", true);
    setMoving(false);
  } else {
    if (player)
      if (auto* c = player->getComponent<engine::CharacterController>()) c->setEnabled(false);
    if (CAMERA)
      if (auto* cam = CAMERA->getComponent<engine::FirstPersonCamera>()) cam->setLookLimits(Zrotate, Yrotate);
    if (playeranim)
      if (auto* a = playeranim->getComponent<engine::Animator>()) a->setBool("sit", true);
  }
  for (auto& o : OPEN)
    if (o) o->setActive(true);
  ff = false;
  startRoutine(unlock());
}

void sit::UPPP() {
  if (!sitme || !ff) return;
  sitme = false;
  if (thirdPerson()) {
    if (third)
      if (auto* a = third->getComponent<engine::Animator>()) a->setBool("sit", false);
  } else {
    if (player)
      if (auto* c = player->getComponent<engine::CharacterController>()) c->setEnabled(true);
    if (CAMERA)
      if (auto* cam = CAMERA->getComponent<engine::FirstPersonCamera>()) cam->setLookLimits({90, -90}, {-360, 360});
    if (playeranim)
      if (auto* a = playeranim->getComponent<engine::Animator>()) a->setBool("sit", false);
  }
  startRoutine(getUp());
  setButton(false);
  ff = false;
  for (auto& o : OPEN)
    if (o) o->setActive(false);
  startRoutine(unlock());
}

engine::Routine sit::unlock() {
  co_await Diderivud::Utils::GetDelay(kLockSeconds);
  ff = true;
}

// `up` marks the time in which onUpdate glides the rig to `sitpoint`: from 0.6 s to 1.4 s after
// the click. Walking is given back only once `up` is false, because onUpdate would otherwise
// switch it off again.
engine::Routine sit::getUp() {
  co_await Diderivud::Utils::GetDelay(0.6f);
  up = true;
  co_await Diderivud::Utils::GetDelay(0.8f);
  up = false;
  if (thirdPerson()) setMoving(true);
}

void sit::onUpdate() {
  const bool tp = thirdPerson();
  engine::Object* who = tp ? third.get() : player.get();
  distance = who ? engine::distance(transform().position(), who->transform().position()) : INFINITY;
  const float dt = engine::Time::deltaTime();
  if (sitme && tp && third && pos) {
    const charcter c = GameState::chchchc;
    if (c == charcter::newgirl || c == charcter::santa || c == charcter::Character1) {
      engine::Vec3 p = pos->transform().localPosition();
      p.y = kRaisedSeat;
      pos->transform().setLocalPosition(p);
    }
    engine::Transform& rig = third->transform();
    rig.setPosition(smoothTowards(rig.position(), pos->transform().position(), velocity, 0.4f, dt));
    setMoving(false);
    // The turn is not smoothed: the rig faces `rotate` from the first seated frame.
    rig.setLocalRotation(rotate);
  }
  if (up && tp && third && sitpoint) {
    setMoving(false);
    engine::Transform& rig = third->transform();
    rig.setPosition(smoothTowards(rig.position(), sitpoint->transform().position(), velocity, 0.5f, dt));
    rig.setLocalRotation(rotate);
  }
}

}  // namespace game

namespace game {

// The seated first-person body is placed after the frame's movement, so no walk or fall shifts it.
void sit::onLateUpdate() {
  if (sitme && !thirdPerson() && player && pos)
    player->transform().setPositionAndRotation(pos->transform().position(), rotate);
}

}  // namespace game
