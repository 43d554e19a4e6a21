/*
 * Flies the ship and runs the turrets, guns and projectiles around it. Guns and turrets spawn
 * shots through LaunchProjectile; a BulletScript turns a hit into ApplyDMG calls through
 * SendDamageUpwards, which only lower armour or hp, and the owner acts on the new value in its own
 * onUpdate. ShipController handles arrival, slider and armour each frame, and input, camera and
 * thrust each physics step. Its dodge is a routine that shares dodgeTimer with both: while the
 * timer is above 0, steering, banking and the dodge cooldown stand still.
 */
#include "scenes/space_flight.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/data/prefab.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_controls.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/log.h"
#include "engine/scene/quaternion.h"
#include "engine/scene/random.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "scenes/space_base.h"

namespace game {

using engine::Vec3;

namespace {

engine::Camera* mainCamera() { return engine::Camera::main(); }

// Puts a UI mark on the screen point of `world` (its canvas's pixels from the bottom left).
void placeOnScreen(engine::Image* mark, Vec3 world) {
  // The main camera is looked up on each call; without one the mark stays where it was.
  engine::Camera* camera = mainCamera();
  if (!mark || !camera) return;
  const Vec3 p = camera->worldToScreenPoint(world);
  PlaceAtScreenPixel(mark->object(), {p.x, p.y});
}

}  // namespace

// Does not stop at the first receiver: two Damageables on one parent chain both lose d. The
// component list is being walked during the call, so an ApplyDMG must not add or remove
// components; the ship and the turret only subtract.
void SendDamageUpwards(engine::Object& hit, int d) {
  for (engine::Transform* t = &hit.transform(); t; t = t->parent())
    for (const auto& c : t->object().components())
      if (auto* receiver = dynamic_cast<Damageable*>(c.get())) receiver->ApplyDMG(d);
}

engine::Object* LaunchProjectile(engine::Object& templ, Vec3 from, Vec3 forward, float spread, float speed) {
  engine::InstantiateOptions at;
  at.position = from - forward;
  at.rotation = engine::Quat::lookRotation(forward);
  engine::Object* shot = engine::instantiate(templ, at);
  if (!shot) return nullptr;
  // The copy is switched on explicitly, so a template may be kept inactive in the scene.
  shot->setActive(true);
  // Three independent draws, x then y then z, added to the local Euler angles.
  const float x = engine::Random::range(-spread, spread);
  const float y = engine::Random::range(-spread, spread);
  const float z = engine::Random::range(-spread, spread);
  engine::Transform& t = shot->transform();
  // With spread 3 each angle shifts by up to 3 degrees either way. The velocity is set after this
  // turn, so the shot flies where it points; a template without a Rigidbody gets no speed here.
  t.setLocalEulerAngles(t.localEulerAngles() + Vec3{x, y, z});
  if (auto* body = shot->getComponent<engine::Rigidbody>()) body->setVelocity(t.forward() * speed);
  return shot;
}

// ---------------------------------------------------------------- ShipController

void ShipController::fields(engine::Fields& f) {
  f("cam", cam);
  f("cam2", cam2);
  f("graphic", graphic);
  f("openn", openn);
  f("CA", CA);
  f("camRestPos", camRestPos);
  f("camSpeed", camSpeed);
  f("forwardSpeed", forwardSpeed);
  f("boostSpeed", boostSpeed);
  f("brakeSpeed", brakeSpeed);
  f("acceleration", acceleration);
  f("rollSpeed", rollSpeed);
  f("dodgeRollSpeed", dodgeRollSpeed);
  f("dodgeForce", dodgeForce);
  f("dodgeTime", dodgeTime);
  f("dodgeCooldown", dodgeCooldown);
  f("fov", fov);
  f("boostFov", boostFov);
  f("reticleFar", reticleFar);
  f("reticleClose", reticleClose);
  f("armourTxt", armourTxt);
  f("zIn", zIn);
  f("sensetivity", sensetivity);
  f("wpns", wpns);
  f("armour", armour);
  f("armourMax", armourMax);
  f("ss", ss);
  f("joy", joy);
  f("boostButton", boostButton);
}

void ShipController::onStart() {
  // A camera set in the scene data wins over the main one. Any of these three may still be null,
  // so later uses check them.
  if (!cam) cam = mainCamera();
  body_ = getComponent<engine::Rigidbody>();
  engineSound_ = getComponent<engine::AudioSource>();
}

// Without a joystick the stick reads (0, 0), which means no pitch, no yaw and no dodge.
engine::Vec2 ShipController::stick() const { return joy ? joy->value() : engine::Vec2{}; }

void ShipController::OnChange(bool d) {
  inside = d;
  if (engineSound_) engineSound_->setPitch(1.5f);
}

void ShipController::OnChange2() {
  if (cam2) cam2->setEnabled(!cam2->enabled());
}

// With 0.1 left, a 0.25 shake raises camShake to 0.25; with 0.25 left it makes 0.5. There is no
// upper limit.
void ShipController::ApplyShake(float s) {
  if (camShake < s) camShake = s;
  else camShake += s;
}

void ShipController::onUpdate() {
  // Comparing with inside makes OnChange run on press and release only, not on every frame of a
  // hold.
  if (boostButton && boostButton->isHeld() != inside) OnChange(boostButton->isHeld());
  TargetManager* marker = CA ? CA->getComponent<TargetManager>() : nullptr;
  // dis holds whole units, so the first value that fires is 319. Clearing ff keeps later frames
  // from starting LoadOutro again during its delay.
  if (marker && marker->dis < kArrivalDistance && ff) {
    if (openn) openn->setActive(true);
    startRoutine(LoadOutro());
    ff = false;
  }
  // The slider overwrites forwardSpeed every frame. At 200 it gives forwardSpeed 200 and val 0.63,
  // which is also the pitch; outside the band the engine keeps its last pitch.
  if (ss) {
    const float value = ss->value();
    val = value / 315.0f;
    forwardSpeed = value;
    if (val >= 0.5f && val < 1.5f && engineSound_) engineSound_->setPitch(value / 315.0f);
  }
  // The cooldown waits for the dodge to finish, so the default 1 s dodge and 1 s cooldown put
  // about 2 s between dodge starts.
  if (dodgeCool > 0 && dodgeTimer <= 0) dodgeCool -= engine::Time::deltaTime();
  // Tested once a frame, so several hits in between cause one reset and damage beyond zero is
  // dropped. It comes before the text, which therefore shows the refilled value.
  if (armour <= 0) {
    // Death does not end the flight: full armour again, back at the origin.
    armour = armourMax;
    transform().setPositionAndRotation({}, engine::Quat::identity());
  }
  if (armourTxt) armourTxt->setText("ARMOUR: " + std::to_string(armour) + "/" + std::to_string(armourMax));
}

engine::Routine ShipController::LoadOutro() {
  // The flight goes on during this wait. ff is already false by now, so a missing scene manager is
  // reported once and not tried again.
  co_await engine::wait::seconds(kOutroDelay);
  if (engine::SceneManager* scenes = engine::SceneManager::currentOrNull()) scenes->loadScene("Outro");
  else engine::log::warn("No scene manager: \"Outro\" is not loaded");
}

void ShipController::onFixedUpdate() {
  const float t = engine::Time::deltaTime();
  engine::Input& in = engine::Input::current();
  engine::Transform& ship = transform();
  const engine::Vec2 s = stick();

  boosting = inside || in.key(engine::KeyCode::GamepadButton0);
  // The factor is the bare step: from 60 towards 70, a 0.02 s step moves the view to 60.2, so it
  // widens gradually and closes again the same way.
  if (cam) cam->setFieldOfView(engine::lerp(cam->fieldOfView(), boosting ? boostFov : fov, t));
  braking = in.key(engine::KeyCode::CapsLock) || in.key(engine::KeyCode::GamepadButton1);
  if (in.keyDown(engine::KeyCode::Escape) || in.key(engine::KeyCode::GamepadButton7)) lockCursor = !lockCursor;
  in.setCursorLocked(lockCursor);
  in.setCursorVisible(!lockCursor);

  // Both marks are placed before the camera moves below, so they use the pose it had when this
  // step began.
  placeOnScreen(reticleFar.get(), ship.position() + ship.forward() * 100.0f);
  placeOnScreen(reticleClose.get(), ship.position() + ship.forward() * 20.0f);

  // camShake is both the seconds left and the size of the jolt: a 0.25 hit lasts about 0.25 s
  // while its random offsets shrink.
  if (camShake > 0) {
    camShake -= t;
    shakeVector = Vec3{engine::Random::range(-1.0f, 1.0f), engine::Random::range(-1.0f, 1.0f),
                       engine::Random::range(-1.0f, 1.0f)} * camShake;
  }
  if (cam) {
    engine::Transform& c = cam->transform();
    // The camera looks at a point 20 units ahead of the ship, not at the ship, and takes the
    // ship's up so that it rolls along. The length test keeps a zero direction out of
    // lookRotation.
    const Vec3 look = ship.position() + ship.forward() * 20.0f - c.position();
    if (look.sqrLength() > 0)
      c.setRotation(engine::slerp(c.rotation(), engine::Quat::lookRotation(look, ship.up()), t * camSpeed));
    const float k = t * camSpeed;
    // Full right stick shifts the camera towards 3 units on x and full up towards -3 on y; a
    // centred stick lets it drift back.
    camOffset = {engine::lerp(camOffset.x, s.x * 3.0f, k), engine::lerp(camOffset.y, s.y * -3.0f, k),
                 engine::lerp(camOffset.z, 0.0f, k)};
    // Built afresh from camRestPos each step, so shake offsets do not accumulate.
    c.setLocalPosition(camRestPos + camOffset + shakeVector);
  }
  // Skipped during a dodge, when Dodge spins the model itself and this blend would pull it back.
  // Full "Horizontal" tilts the up vector by 0.75 to 1, a bank of about 37 degrees.
  if (dodgeTimer <= 0 && graphic) {
    // Banking follows the keyboard's "Horizontal", not the stick.
    const Vec3 up = ship.transformDirection({in.axis("Horizontal") * 0.75f, 1, 0});
    engine::Transform& g = graphic->transform();
    g.setRotation(engine::slerp(g.rotation(), engine::Quat::lookRotation(ship.forward(), up), t * rollSpeed));
  }
  xIn = engine::lerp(xIn, s.x * sensetivity, t * 15.0f);
  yIn = engine::lerp(yIn, -s.y * sensetivity, t * 15.0f);
  // The halved rate feeds the next step's blend, so the effect compounds. With a 0.02 s step, full
  // stick and sensetivity 10, the blend is 0.3 and xIn settles near 2.3 instead of 10.
  if (boosting) {
    xIn *= 0.5f;
    yIn *= 0.5f;
  }
  // Yaw, pitch and roll are applied in turn, each about the axis left by the turn before, so their
  // order matters.
  if (dodgeTimer <= 0) {
    const Vec3 p = ship.position();
    ship.rotateAround(p, ship.up(), t * xIn);
    ship.rotateAround(p, ship.right(), t * yIn);
    ship.rotateAround(p, ship.forward(), t * zIn);
  }
  // Boost wins when boost and brake are held together.
  const float target = boosting ? boostSpeed : braking ? brakeSpeed : forwardSpeed;
  curSpeed = engine::lerp(curSpeed, target, t * acceleration);
  // VelocityChange ignores mass: curSpeed 80 over a 0.02 s step adds 1.6 units a second.
  if (body_) body_->addForce(ship.forward() * curSpeed * t, engine::ForceMode::VelocityChange);

  // This reads the held key, so keeping shift and the stick over dodges again as soon as the
  // cooldown ends.
  if (in.key("left shift") && dodgeTimer <= 0 && dodgeCool <= 0) {
    const int d = static_cast<int>(s.x);  // truncated: only a stick fully over dodges
    if (d != 0) DodgeRoll(d);
  }
}

// Both timers are set before the routine starts: Dodge loops only while dodgeTimer is above 0, and
// the physics step uses them to refuse a second dodge. A direct call during a dodge would start
// another routine draining the same timer.
void ShipController::DodgeRoll(int d) {
  dodgeTimer = dodgeTime;
  dodgeCool = dodgeCooldown;
  startRoutine(Dodge(d));
}

engine::Routine ShipController::Dodge(int d) {
  // Steps once a frame. With the defaults the model rolls about 10 degrees in all and the sideways
  // pushes add up to about 50 units a second before drag; banking then levels the model.
  while (dodgeTimer > 0) {
    const float dt = engine::Time::deltaTime();
    dodgeTimer -= dt;
    if (graphic) {
      engine::Transform& g = graphic->transform();
      g.rotateAround(g.position(), g.forward(), -d * dodgeRollSpeed * dt);
    }
    if (body_) body_->addForce(transform().right() * (d * dodgeForce * dt), engine::ForceMode::VelocityChange);
    co_await engine::wait::nextFrame();
  }
}

void ShipController::onCollisionEnter(const engine::Collision&) { ApplyShake(0.25f); }

// ---------------------------------------------------------------- TurretScript

void TurretScript::fields(engine::Fields& f) {
  f("target", target);
  f("proj", proj);
  f("projSpeed", projSpeed);
  f("cooldown", cooldown);
  f("shotCount", shotCount);
  f("spread", spread);
  f("range", range);
  f("rotateSpeed", rotateSpeed);
  f("turret", turret);
  f("deathEffect", deathEffect);
  f("hpMax", hpMax);
  f("hp", hp);
  f("au", au);
  f("shotSnd", shotSnd);
  f("sceneMask", sceneMask);
}

Vec3 TurretScript::CalculateLead() const {
  if (!target || !turret) return {};
  engine::Transform& t = target->transform();
  // Flight time is estimated from the target's present distance: 300 units at projSpeed 100 is 3
  // s, so a target at speed 50 is led by 150 units. With projSpeed 0 or no Rigidbody the aim is
  // the target itself.
  const float flight = projSpeed > 0 ? engine::distance(turret->transform().position(), t.position()) / projSpeed : 0;
  // The target's heading, not its velocity's direction, carries the lead.
  const auto* body = target->getComponent<engine::Rigidbody>();
  const float speed = body ? body->velocity().length() : 0;
  return t.position() + t.forward() * speed * flight;
}

void TurretScript::onUpdate() {
  const float dt = engine::Time::deltaTime();
  if (cool > 0) cool -= dt;
  // The search repeats each frame until a target is found; aiming starts the frame after.
  if (!target) {
    target = runtime().findWithTag("Player");
  } else if (turret) {
    engine::Transform& gun = turret->transform();
    const Vec3 from = gun.position();
    const Vec3 to = target->transform().position();
    // Range is measured to the target, not to the lead point. rotateSpeed is a blend rate, not
    // degrees: 15 at 60 frames a second closes a quarter of the remaining angle each frame.
    if (engine::distance(from, to) < range) {
      const Vec3 aim = CalculateLead();
      if ((aim - from).sqrLength() > 0)
        gun.setRotation(engine::slerp(gun.rotation(), engine::Quat::lookRotation(aim - from, transform().up()),
                                      rotateSpeed * dt));
      const Vec3 forward = gun.forward(), toAim = aim - from;
      const float angle =
          forward.sqrLength() > 0 && toAim.sqrLength() > 0 ? engine::angleBetween(forward, toAim) : 0;
      engine::RaycastHit hit;
      engine::LayerMask mask = 0;
      for (const std::string& n : sceneMask) mask |= engine::Layers::mask(n);
      // The linecast comes last, so it runs only for a gun that is cooled down and on aim. It goes
      // to the target's position, so a collider of the target on a listed layer also holds fire.
      if (cool <= 0 && angle < kFireAngle && !engine::PhysicsWorld::of(runtime()).linecast(from, to, hit, mask)) {
        Shoot();
        cool = cooldown;
      }
    }
  }
  // Last in the update because Die destroys this object.
  if (hp <= 0) Die();
}

void TurretScript::Shoot() {
  if (!turret) return;
  engine::Transform& gun = turret->transform();
  const Vec3 forward = gun.forward();
  for (int i = 0; i < shotCount; ++i) {
    if (!proj) continue;
    engine::Object* shot = LaunchProjectile(*proj, gun.position(), forward, spread, projSpeed);
    if (!shot) continue;
    // The shot starts one unit behind the gun, possibly inside the turret's collider, and would
    // hit it at once. Only the one collider found here is exempted.
    if (auto* mine = object().getComponentInChildren<engine::Collider>())
      if (auto* its = shot->getComponent<engine::Collider>()) engine::PhysicsWorld::of(runtime()).ignoreCollision(*its, *mine);
  }
  if (shotSnd && au) au->playOneShot(shotSnd);
}

void TurretScript::Die() {
  // Detached so that the effect outlives the turret destroyed below.
  if (deathEffect) {
    deathEffect->setActive(true);
    deathEffect->transform().setParent(nullptr);
  }
  runtime().destroy(&object());
}

// ---------------------------------------------------------------- WeaponScript

void WeaponScript::fields(engine::Fields& f) {
  f("canShoot", canShoot);
  f("spread", spread);
  f("shotCool", shotCool);
  f("shake", shake);
  f("projectile", projectile);
  f("projSpeed", projSpeed);
  f("shotCount", shotCount);
  f("shotSnd", shotSnd);
  f("playerChar", playerChar);
  f("mainCam", mainCam);
  f("au", au);
  f("secondary", secondary);
}

void WeaponScript::onUpdate() {
  if (!mainCam) mainCam = mainCamera();
  if (!playerChar) playerChar = runtime().findWithTag("Player");
  // Runs even while canShoot is false. The cooldown is reset to shotCool, not added to, so
  // intervals round up to whole frames: 0.15 s with 0.04 s frames fires every 0.16 s.
  if (cooldown >= 0) cooldown -= engine::Time::deltaTime();
  // Input can still arrive while time is stopped; without this test a click during a pause could
  // fire.
  if (engine::Time::timeScale() == 0 || !canShoot) return;
  engine::Input& in = engine::Input::current();
  const bool pulled = secondary ? in.mouseButton(1) || in.axis("Fire2") < 0 : in.mouseButton(0) || in.axis("Fire1") < 0;
  if (pulled && cooldown <= 0) {
    Shoot();
    cooldown = shotCool;
  }
}

void WeaponScript::Shoot() {
  // One shake per trigger pull, however many shots follow.
  if (shake > 0 && playerChar)
    if (auto* ship = playerChar->getComponent<ShipController>()) ship->ApplyShake(shake);
  engine::Transform& gun = transform();
  for (int i = 0; i < shotCount; ++i) {
    if (!projectile) {
      engine::log::info("No projectile set!");
      continue;
    }
    engine::Object* shot = LaunchProjectile(*projectile, gun.position(), gun.forward(), spread, projSpeed);
    // Without a playerChar the shot still flies, but nothing exempts the ship's collider from it.
    if (!shot || !playerChar) continue;
    if (auto* hull = playerChar->getComponentInChildren<engine::Collider>())
      if (auto* its = shot->getComponent<engine::Collider>()) engine::PhysicsWorld::of(runtime()).ignoreCollision(*its, *hull);
  }
  if (shotSnd && au) au->playOneShot(shotSnd);
}

// ---------------------------------------------------------------- BulletScript

void BulletScript::fields(engine::Fields& f) {
  f("trail", trail);
  f("damage", damage);
  f("impactGFX", impactGFX);
  f("hitEnemy", hitEnemy);
  f("hitPlayer", hitPlayer);
  f("explosive", explosive);
  f("radius", radius);
  f("lifetime", lifetime);
  f("trailFade", trailFade);
}

void BulletScript::onStart() { age_ = 0; }

void BulletScript::onUpdate() {
  age_ += engine::Time::deltaTime();
  if (age_ >= lifetime) End();
}

// The tag is read from the struck object itself: an untagged child collider under a tagged parent
// passes no damage on.
void BulletScript::damageByTag(engine::Object& hit) const {
  if (hit.compareTag("Enemy") && hitEnemy) SendDamageUpwards(hit, damage);
  if (hit.compareTag("Player") && hitPlayer) SendDamageUpwards(hit, damage);
}

void BulletScript::onCollisionEnter(const engine::Collision& collision) {
  // A projectile may touch several colliders in one physics step; only the first contact counts.
  if (ended_) return;
  // An explosive shot skips this because End damages everything in its radius, and the struck
  // object would otherwise be hit twice.
  if (!explosive && collision.object) damageByTag(*collision.object);
  if (impactGFX && !collision.contacts.empty()) {
    engine::InstantiateOptions at;
    at.position = collision.contacts.front().point;
    at.rotation = engine::Quat::lookRotation(collision.contacts.front().normal);
    if (engine::Object* fx = engine::instantiate(*impactGFX, at)) fx->setActive(true);
  }
  End();
}

void BulletScript::End() {
  if (ended_) return;
  ended_ = true;
  // The trail leaves the projectile before it is destroyed and gets its own timer, so it can fade
  // out where it is.
  if (trail) {
    trail->transform().setParent(nullptr);
    engine::Object* fading = trail.get();
    trail = nullptr;
    fading->addComponent<RemoveAfter>()->seconds = trailFade;
  }
  // Also reached when lifetime runs out, so a shot that hit nothing explodes too. With damage 2,
  // three tagged colliders under one ship cost it 6 armour.
  if (explosive)
    for (engine::Collider* c : engine::PhysicsWorld::of(runtime()).overlapSphere(transform().position(), radius))
      damageByTag(c->object());  // one message for each collider in range
  runtime().destroy(&object());
}

void RemoveAfter::fields(engine::Fields& f) { f("seconds", seconds); }

void RemoveAfter::onUpdate() {
  seconds -= engine::Time::deltaTime();
  if (seconds <= 0) runtime().destroy(&object());
}

// ---------------------------------------------------------------- Orbit1

void Orbit1::fields(engine::Fields& f) {
  f("xSpread", xSpread);
  f("zSpread", zSpread);
  f("yOffset", yOffset);
  f("centerPoint", centerPoint);
  f("rotSpeed", rotSpeed);
  f("rotateClockwise", rotateClockwise);
  f("timer", timer);
}

// The position is computed from the angle, not accumulated, so the orbit follows a moving centre;
// without centerPoint it circles the world origin. At 0.2 radians a second a lap takes about 31 s.
// Clockwise mirrors x, so the path then starts at -xSpread.
void Orbit1::onUpdate() {
  timer += engine::Time::deltaTime() * rotSpeed;
  const float c = rotateClockwise ? -std::cos(timer) : std::cos(timer);
  const Vec3 centre = centerPoint ? centerPoint->transform().position() : Vec3{};
  transform().setPosition(centre + Vec3{c * xSpread, yOffset, std::sin(timer) * zSpread});
}

}  // namespace game
