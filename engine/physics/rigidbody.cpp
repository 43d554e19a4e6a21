/*
 * Passes what game code asks of a body on to Bullet. Velocities are kept in fields and also reach
 * a dynamic Bullet body at once, while forces and torques only add up in accumulators. The slot or
 * its record may be missing, so the paths that reach into Bullet test both first.
 */
#include "engine/physics/rigidbody.h"

#include "engine/data/fields.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (world_ && slot_) world_->removeBody(*this);
}

void Rigidbody::fields(Fields& f) {
  f("mass", mass);
  f("drag", drag);
  f("angularDrag", angularDrag);
  f("isKinematic", isKinematic);
  f("useGravity", useGravity);
}

void Rigidbody::onEnable() { PhysicsWorld::of(runtime()).addBody(*this); }

void Rigidbody::onDisable() {
  if (world_) world_->removeBody(*this);
}

void Rigidbody::setVelocity(Vec3 v) {
  velocity_ = v;
  touched_ = true;
  if (slot_ && slot_->record && slot_->record->isDynamic()) {
    slot_->record->rigid()->setLinearVelocity(toBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, which would stay where it is
    // without this.
    slot_->record->rigid()->activate(true);
  }
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  angularVelocity_ = w;
  touched_ = true;
  if (slot_ && slot_->record && slot_->record->isDynamic()) {
    slot_->record->rigid()->setAngularVelocity(toBt(w));
    slot_->record->rigid()->activate(true);
  }
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  if (isKinematic) return;
  // The floor keeps an impulse finite for a zero mass. An impulse of 10 on mass 2 adds 5 m/s,
  // using the mass at the time of the call.
  float m = mass >= 1e-4f ? mass : 1e-4f;
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: deltaVelocity_ += force / m; break;
    case ForceMode::VelocityChange: deltaVelocity_ += force; break;
  }
  touched_ = true;
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: angularAcceleration_ += torque; break;
    // Not divided here as addForce does with mass: turning it into spin takes the body's inertia.
    case ForceMode::Impulse: angularImpulse_ += torque; break;
    case ForceMode::VelocityChange: deltaAngularVelocity_ += torque; break;
  }
  touched_ = true;
}

void Rigidbody::setPosition(Vec3 p) {
  transform().setPosition(p);
  // With a record the new pose is synced at once; without one, only the world's pending flag is
  // raised.
  if (slot_ && slot_->record) world_->impl().syncRecordPose(*slot_->record);
  else if (world_) world_->impl().pending = true;
}

void Rigidbody::setRotation(Quat q) {
  transform().setRotation(q);
  if (slot_ && slot_->record) world_->impl().syncRecordPose(*slot_->record);
  else if (world_) world_->impl().pending = true;
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

bool Rigidbody::isSleeping() const {
  // A kinematic body, or one without a record, never counts as asleep.
  if (!slot_ || !slot_->record || !slot_->record->isDynamic()) return false;
  return !slot_->record->rigid()->isActive();
}

void Rigidbody::sleep() {
  velocity_ = angularVelocity_ = Vec3{};
  // With no record to put to sleep yet, the request is remembered in sleepAsked_.
  if (slot_ && slot_->record) world_->impl().putToSleep(*slot_->record);
  else sleepAsked_ = true;
}

void Rigidbody::wakeUp() {
  touched_ = true;
  if (slot_ && slot_->record && slot_->record->isDynamic()) slot_->record->rigid()->activate(true);
}

}  // namespace engine
