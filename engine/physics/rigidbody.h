#pragma once
// Rigid bodies: an object that the physics world moves (dynamic) or that code moves and others
// bounce off (kinematic).
//
// The body moves with every non-trigger collider on its own object (a body without colliders
// still falls, but touches nothing). A dynamic body's object pose is written by the physics world
// after each fixed step; setting the transform from code teleports the body there (its velocity is
// kept). A kinematic body follows its transform and pushes dynamic bodies out of its way.
//
// Each fixed step of dt seconds a dynamic body's velocity is advanced, in this order:
//   v += impulses / mass + velocity changes + (gravity + accelerations + forces / mass) * dt
//   v *= clamp(1 - drag * dt, 0, 1)
// and likewise the angular velocity with torques and angularDrag, then contacts are solved and
// the pose integrated. Units: kilograms, metres, seconds; angular velocities in radians per second.
//
// Scene fields: "mass" (1, kg; at least 1e-4), "drag" (0), "angularDrag" (0.05),
// "isKinematic" (false), "useGravity" (true). Writing a field takes effect at the next fixed step.
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/quaternion.h"

namespace engine {

class PhysicsWorld;
struct BodySlot;

enum class ForceMode {
  Force,           // newtons, applied over the next fixed step
  Acceleration,    // m/s², applied over the next fixed step, whatever the mass
  Impulse,         // newton-seconds, applied at once at the next fixed step
  VelocityChange,  // m/s added at the next fixed step, whatever the mass
};

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;

  // Linear velocity (m/s): what the last fixed step left, or what was set since.
  Vec3 velocity() const { return velocity_; }
  void setVelocity(Vec3 v);
  // Angular velocity in world space, radians per second.
  Vec3 angularVelocity() const { return angularVelocity_; }
  void setAngularVelocity(Vec3 w);
  // Forces and torques (world space) gathered until the next fixed step. No effect on kinematic bodies.
  void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Same as writing isKinematic. Turning kinematic zeroes the velocities.
  void setKinematic(bool kinematic) { isKinematic = kinematic; }

  // Puts the body (and its object) at a pose now, without sweeping through what lies between.
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  Vec3 position() const;
  Quat rotation() const;

  // A dynamic body whose speeds stay below 0.1 m/s and 0.1 rad/s for 0.3 s sleeps (the world skips
  // it) until something moving touches it, code moves or pushes it, or it is woken.
  bool isSleeping() const;
  void wakeUp();
  // Puts a dynamic body to sleep now, its speeds zero, where it stands: for a prop laid at rest,
  // which would otherwise be stepped for 0.3 s only to find that it lies still. Asked before the
  // body has joined the world, it sleeps as it joins. A push or a velocity given since the last
  // step still wakes it at the next one.
  void sleep();

  void fields(Fields& f) override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  BodySlot* slot_ = nullptr;
  Vec3 velocity_{}, angularVelocity_{};
  Vec3 force_{}, acceleration_{}, deltaVelocity_{};
  Vec3 torque_{}, angularAcceleration_{}, angularImpulse_{}, deltaAngularVelocity_{};
  bool touched_ = false;  // code changed the motion since the last step: wake the body
  bool sleepAsked_ = false;  // sleep() before the body had joined: it sleeps as it joins
};

}  // namespace engine
