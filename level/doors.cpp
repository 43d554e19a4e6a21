/*
 * Opens and closes doors in answer to the player's trigger contacts and to the lesson and break
 * messages. Both routes go through OpenDoor and CloseDoor, which check `isOpen`, pick the
 * direction and call the virtual turn methods, so a double door adds its second leaf without
 * repeating that logic. Prepare has to record the closed yaw before the first turn, as the later
 * turns are measured from it.
 */
#include "level/doors.h"

#include "core/message_bus.h"
#include "core/new_sound_manger.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "level/player_manager.h"
#include "level/prop_sound.h"

namespace game {

// ---------------------------------------------------------------- Door

void Door::fields(engine::Fields& f) {
  f("doorCollider", doorCollider);
  f("doorMesh", doorMesh);
  f("angle", angle);
}

void Door::onStart() {
  source_ = addPropSource(object());
  // A virtual call, so a DoorDouble records the closed angles of both leaves here.
  Prepare();
  MessageBus::AddObserver(Messages::LESSON_STARTED, this, &Door::LessonStarted);
  MessageBus::AddObserver(Messages::BREAK_STARTED, this, &Door::BreakStarted);
  colliders.clear();
  for (engine::BoxCollider* box : object().getComponentsInChildren<engine::BoxCollider>(true)) colliders.emplace_back(box);
}

void Door::Prepare() {
  if (!doorMesh) return;
  engine::tween::prepare(*doorMesh);
  baseRotation = doorMesh->transform().localEulerAngles().y;
}

void Door::playClip() {
  if (source_) NewSoundManger::PlayRandomOfGroup("door", *source_);
}

void Door::OpenDoor() {
  if (isOpen) return;
  // This default stands when the heart or the leaf is missing, so the door still opens.
  rotation = angle;
  engine::Object* heart = PlayerManager::Instance()->Heart();
  if (heart && doorMesh && doorMesh->transform().inverseTransformPoint(heart->transform().position()).z < 0) rotation = -angle;
  if (doorCollider) doorCollider->setActive(false);
  playClip();
  // The flag changes when the turn begins, not when it ends, so a player who returns during the
  // closing turn can open the door again.
  isOpen = true;
  OpenRotateDoorMesh();
}

void Door::CloseDoor() {
  if (!isOpen) return;
  playClip();
  isOpen = false;
  if (doorCollider) doorCollider->setActive(true);
  CloseRotateDoorMesh();
}

void Door::turn(engine::Transform& leaf, engine::TweenHandle& running, float yaw, double seconds) {
  running.cancel();
  running = engine::tween::rotateLocalYaw(leaf, yaw, seconds).setEase(engine::Ease::InOutQuad);
}

void Door::OpenRotateDoorMesh() {
  // The target is an absolute yaw, so repeated openings do not add up: a leaf resting at 30 with a
  // rotation of -90 goes to -60, and closing brings it back to 30.
  if (doorMesh) turn(doorMesh->transform(), turning_, baseRotation + static_cast<float>(rotation), kOpenSeconds);
}

void Door::CloseRotateDoorMesh() {
  if (doorMesh) turn(doorMesh->transform(), turning_, baseRotation, kCloseSeconds);
}

void Door::onTriggerEnter(engine::Collider& other) {
  if (other.object().compareTag("Player")) OpenDoor();
}

void Door::onTriggerExit(engine::Collider& other) {
  if (other.object().compareTag("Player")) CloseDoor();
}

void Door::LessonStarted() {
  // Does nothing on a door that is already closed, but the boxes below are enabled either way.
  CloseDoor();
  for (auto& box : colliders)
    if (box) box->setEnabled(true);
}

void Door::BreakStarted() {
  OpenDoor();
  for (auto& box : colliders)
    if (box) box->setEnabled(false);
}

// ---------------------------------------------------------------- DoorDouble

void DoorDouble::fields(engine::Fields& f) {
  Door::fields(f);
  f("doorMesh2", doorMesh2);
  f("reverseAngle", reverseAngle);
}

void DoorDouble::Prepare() {
  Door::Prepare();
  if (!doorMesh2) return;
  engine::tween::prepare(*doorMesh2);
  baseRotation2 = doorMesh2->transform().localEulerAngles().y;
}

void DoorDouble::OpenRotateDoorMesh() {
  Door::OpenRotateDoorMesh();
  // The sign was settled in OpenDoor: with a rotation of -90 and `reverseAngle` set, this leaf
  // turns by +90.
  const float second = static_cast<float>(reverseAngle ? -rotation : rotation);
  if (doorMesh2) turn(doorMesh2->transform(), turning2_, baseRotation2 + second, kOpenSeconds);
}

void DoorDouble::CloseRotateDoorMesh() {
  Door::CloseRotateDoorMesh();
  if (doorMesh2) turn(doorMesh2->transform(), turning2_, baseRotation2, kCloseSeconds);
}

}  // namespace game
