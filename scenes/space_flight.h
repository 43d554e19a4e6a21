#pragma once
// The space flight: the player's ship flown through space towards the target marker, enemy
// turrets that lead their shots at it, the ship's guns, the projectiles and orbiting decoration.
//
// ShipController (on the ship, with a Rigidbody and an AudioSource for the engine):
//   each frame: once the marker's distance (TargetManager.dis on CA) is below 320 it shows openn
//   and loads "Outro" 0.8 s later (once a scene load; a marker that has not measured yet counts as
//   far away); the speed slider sets forwardSpeed, and the engine pitch while 0.5 <= value/315 <
//   1.5; armour at or below 0 puts the ship back at the origin with full armour; the armour text.
//   each physics step: boost (on-screen control or pad button 0) widens the field of view, brake
//   (Caps Lock or pad button 1), Escape or pad button 7 toggles the cursor lock, reticles 100 and
//   20 units ahead, shake, the chase camera's turn and offset, banking of the model by the keyboard
//   "Horizontal", smoothed turn rates (halved and kept halved while boosting), turning, thrust as a
//   velocity change of curSpeed × step (cruise comes from the body's drag), and a dodge with
//   "left shift" when the stick is fully over.
//   ApplyShake(s): the larger of s and camShake + s when camShake >= s. A hit shakes by 0.25.
// TurretScript: turns towards the lead point of its target (the "Player" when unset) and fires
//   when it is within 0.5° of it, cooled down and with a clear line (sceneMask) to the target.
// WeaponScript: a ship gun; fires on the left (right, for a secondary gun) mouse button held or
//   the axis "Fire1" ("Fire2") below 0, every shotCool seconds.
// BulletScript: on a hit sends ApplyDMG(damage) up the hit object's parent chain when its tag is
//   "Enemy" (hitEnemy) or "Player" (hitPlayer); an explosive one damages every collider within
//   radius instead. The trail is detached and fades. A projectile that hits nothing ends after
//   lifetime seconds, so a long flight does not fill space with stray shots.
// Orbit1: moves its object on an ellipse round centerPoint.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class Image;
class OnScreenButton;
class OnScreenJoystick;
class Rigidbody;
class Slider;
class Text;
}  // namespace engine

namespace game {

class WeaponScript;

// What a projectile's "ApplyDMG" reaches: the first receivers on the hit object and its parents.
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void ApplyDMG(int d) = 0;
};

// Sends ApplyDMG(d) to every Damageable on `hit` and on each of its parents; none is fine.
void SendDamageUpwards(engine::Object& hit, int d);

class ShipController : public engine::Component, public Damageable {
 public:
  static constexpr float kArrivalDistance = 320;
  static constexpr float kOutroDelay = 0.8f;  // seconds from arrival to the "Outro" load

  engine::Ref<engine::Camera> cam, cam2;
  engine::Ref<engine::Object> graphic, openn, CA;
  engine::Vec3 camRestPos{}, camOffset{};
  float camSpeed = 6;
  float forwardSpeed = 80, boostSpeed = 200, brakeSpeed = 50;
  float acceleration = 5;
  float rollSpeed = 8;
  float dodgeRollSpeed = 10;  // degrees a second
  float dodgeForce = 50;
  float dodgeTime = 1, dodgeCooldown = 1;  // seconds
  float dodgeTimer = 0, dodgeCool = 0;
  float fov = 60, boostFov = 70;  // degrees
  float curSpeed = 0;
  bool boosting = false, braking = false;
  float camShake = 0;
  engine::Vec3 shakeVector{};
  engine::Ref<engine::Image> reticleFar, reticleClose;
  engine::Ref<engine::Text> armourTxt;
  bool lockCursor = false;
  float xIn = 0, yIn = 0, zIn = 0;  // degrees a second
  float sensetivity = 10;
  std::vector<engine::Ref<WeaponScript>> wpns;
  int armour = 15, armourMax = 15;
  engine::Ref<engine::Slider> ss;
  bool ff = true;  // the arrival has not fired yet
  float val = 0;
  engine::Ref<engine::OnScreenJoystick> joy;
  bool inside = false;  // the on-screen boost control is held
  engine::Ref<engine::OnScreenButton> boostButton;  // the boost control: OnChange on press and release

  void OnChange(bool d);
  void OnChange2();
  void ApplyShake(float s);
  void ApplyDMG(int d) override { armour -= d; }
  void DodgeRoll(int d);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onFixedUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine LoadOutro();
  engine::Routine Dodge(int d);
  engine::Vec2 stick() const;
  engine::Rigidbody* body_ = nullptr;
  engine::AudioSource* engineSound_ = nullptr;
};

class TurretScript : public engine::Component, public Damageable {
 public:
  static constexpr float kFireAngle = 0.5f;  // degrees off the aim point it still fires at

  engine::Ref<engine::Object> target, proj, turret, deathEffect;
  float projSpeed = 100;
  float cooldown = 1;
  int shotCount = 1;
  float spread = 3;  // degrees
  float cool = 0;
  float range = 600;
  float rotateSpeed = 15;
  int hpMax = 1, hp = 1;
  engine::Ref<engine::AudioSource> au;
  std::shared_ptr<engine::AudioClip> shotSnd;
  std::vector<std::string> sceneMask{"Default"};  // layers that block its line of sight

  void ApplyDMG(int d) override { hp -= d; }
  engine::Vec3 CalculateLead() const;
  void Shoot();
  void Die();

  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class WeaponScript : public engine::Component {
 public:
  bool canShoot = true;
  float spread = 0.3f;  // degrees
  float cooldown = 0;
  float shotCool = 0.15f;
  float shake = 0;
  engine::Ref<engine::Object> projectile, playerChar;
  float projSpeed = 300;
  int shotCount = 1;
  std::shared_ptr<engine::AudioClip> shotSnd;
  engine::Ref<engine::Camera> mainCam;
  engine::Ref<engine::AudioSource> au;
  bool secondary = false;

  void Shoot();
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class BulletScript : public engine::Component {
 public:
  engine::Ref<engine::Object> trail, impactGFX;
  int damage = 1;
  bool hitEnemy = true, hitPlayer = true;
  bool explosive = false;
  float radius = 0;
  float lifetime = 8;  // seconds before a projectile that hit nothing ends
  float trailFade = 1;  // seconds a detached trail lasts

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  void damageByTag(engine::Object& hit) const;
  void End();
  float age_ = 0;
  bool ended_ = false;
};

// Removes its object after `seconds` (a detached trail fading out).
class RemoveAfter : public engine::Component {
 public:
  float seconds = 1;
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class Orbit1 : public engine::Component {
 public:
  float xSpread = 10, zSpread = 10, yOffset = 0;
  engine::Ref<engine::Object> centerPoint;
  float rotSpeed = 0.2f;  // radians a second
  bool rotateClockwise = false;
  float timer = 0;  // radians

  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

// Creates a projectile from `templ` one unit behind `from` along `forward`, turned by a random
// spread (degrees) on each axis, flying at `speed` along its own forward. Null without a template.
engine::Object* LaunchProjectile(engine::Object& templ, engine::Vec3 from, engine::Vec3 forward, float spread,
                                 float speed);

}  // namespace game
