/*
 * Small scene behaviours: a collider that grows at start, two props that react to a nearby player,
 * and a steady rotation. The two props measure the player's distance each frame in onUpdate, and
 * their tap handlers compare that stored value with kReach. Both drive the animator bool "o", the
 * alarm through a timed routine and the door through a toggle.
 */
#include "scenes/car_props.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace game {
namespace {

float DistanceTo(const engine::Component& self, const engine::Ref<engine::Object>& player) {
  // With no player the distance is 1e9, beyond either reach, so taps and keys do nothing.
  if (!player) return 1e9f;
  return engine::distance(self.transform().position(), player->transform().position());
}

}  // namespace

void BlockCar::fields(engine::Fields& f) { f("sizee", sizee); }

void BlockCar::onStart() {
  // The growth is split between both sides: with sizee 2, a box of 1 x 2 x 3 becomes 3 x 4 x 5.
  if (auto* box = object().getComponent<engine::BoxCollider>()) box->size += engine::Vec3{sizee, sizee, sizee};
}

// ---------------------------------------------------------------- alarm

void carAlaram::fields(engine::Fields& f) {
  f("anim", anim);
  f("alaramsoound", alaramsoound);
  f("sourcea", sourcea);
}

void carAlaram::onStart() {
  player = runtime().findWithTag("Player");
  if (!anim) anim = object().getComponentInChildren<engine::Animator>();
}

void carAlaram::onUpdate() {
  // Searches again while no player is held, for example when the player appears after this
  // object's start.
  if (!player) player = runtime().findWithTag("Player");
  distance = DistanceTo(*this, player);
}

void carAlaram::onPointerDown() {
  if (distance < kReach) startRoutine(Ring());
}

engine::Routine carAlaram::Ring() {
  if (anim) anim->setBool("o", true);
  co_await engine::wait::seconds(kAlarmSeconds);
  // Checked again because the animator may have gone during the wait.
  if (anim) anim->setBool("o", false);
}

void carAlaram::alaram() {
  if (sourcea && alaramsoound && sourcea->isActiveAndEnabled()) sourcea->playOneShot(alaramsoound);
}

void carAlaram::onAnimationEvent(std::string_view name) {
  if (name == "alaram") alaram();
}

// ---------------------------------------------------------------- door

void CarOpen::fields(engine::Fields& f) { f("anim", anim); }

void CarOpen::onStart() {
  player = runtime().findWithTag("Player");
  if (!anim) anim = object().getComponentInChildren<engine::Animator>();
}

void CarOpen::onUpdate() {
  if (!player) player = runtime().findWithTag("Player");
  distance = DistanceTo(*this, player);
  if (distance < kReach && engine::Input::current().keyDown(engine::KeyCode::F)) {
    Toggle();
    engine::log::info("double click");
  }
}

void CarOpen::onPointerDown() {
  if (distance < kReach) Toggle();
}

void CarOpen::Toggle() {
  if (anim) anim->setBool("o", close);
  close = !close;
}

// ---------------------------------------------------------------- turning camera

void Cam::fields(engine::Fields& f) { f("speed", speed); }

// Scaling by the frame time keeps the turn independent of the frame rate; at speed 0.5 a full turn
// takes 720 s.
void Cam::onUpdate() { transform().rotate({0, speed * runtime().time().delta(), 0}); }

}  // namespace game
