#pragma once
// Ambient scares and sounds: small components that keep a level restless.
//
// Emitters: PlayRandomSound plays the sound group `variationName` at itself every `interval` s
// (volume 0.5) for the whole scene, and one second in switches on the footsteps on its object when
// `bn` is set (not for the characters kr and ch); PlaySoundWhenPlayerInTrigger plays its group
// every intervalMin..intervalMax-1 whole seconds while the player is inside its trigger.
//
// Tied to the monster's floor (ENEMY_ON_THE_SAME_FLOOR): ShakingItem (groups "shakingClose" /
// "shakingFar") and ShakingItemWood ("shakingCloseWood" / "shakingFarWood") shake while the monster
// is on the player's floor and the player is on the item's floor: every 3.75 to 6 s a new shake
// (1° / 10° / 1° about x / y / z) with a creak, the close one while the monster is within 12 m,
// played only while the group has a voice free. Once the monster has gone and the last shake's
// time has passed, the item is put back exactly as it stood.
// StaticTv: on floor 1 with the monster, or with the player within 2 m, its screen shows static
// and the level's lights flicker (every 0.02 to 0.03 s, the screen and the blackout together) with
// the looping "fx" / "static" sound; otherwise the screen is dark, the sound stops and the lights
// are on. It acts when that answer changes, not every frame: one sound, and the lights left to the
// other flickers while the player is away from it. Bumping into it lets the player through its box
// collider until the contact ends.
//
// Tied to the player's path: ShuttingDoor may (15 % per entry, never with the monster on the
// player's floor) swing its leaf `rotation`° open over 1.5 s with a creak, slam it 1.5 s later and
// close it in 0.5 s. ThunderStrikes: the first time the player walks in, "lightning" sounds, `Openn`
// shows when `Open` is set, and 7 s later the strike's object is gone. ShakeCamera rolls its object
// ±30° with time. Teleport moves the player who walks in (tag "Player", or the third-person "player")
// to a random object tagged "MansionPortal", with "teleportJump".
//
// Hollowenscript puts a copy of its decoration model `projectile` under itself, posed by its kind
// flags (a later flag's pose wins). TurnOffFlashlight only writes a line to the log.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/data/prefab.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/light.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/quaternion.h"

namespace game {

class PlayRandomSound : public engine::Component {
 public:
  std::string variationName;
  int interval = 10;
  bool bn = false;

  void playesound();
  void fields(engine::Fields& f) override;
  void onStart() override;

 private:
  engine::Routine FootstepsOn();
  engine::Routine SoundLoop();
};

class PlaySoundWhenPlayerInTrigger : public engine::Component {
 public:
  std::string variationName;
  int intervalMin = 5, intervalMax = 10;

  void fields(engine::Fields& f) override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 private:
  engine::Routine SoundLoop();
};

// The shaking of ShakingItem and ShakingItemWood; only the sound groups differ.
class ShakingItemBase : public engine::Component {
 public:
  static constexpr float kMinDistance = 0.77f, kMaxDistance = 3.0f;

  bool isShaking = false;
  bool isInInitialPosition = true;
  engine::Quat initialRotation{};
  engine::Vec3 initialPosition{};
  float randomTime = 0;
  float lastCheckTime = 0;

  void IsEnemyOnTheSameFloor(bool same);
  void onStart() override;
  void onUpdate() override;

 protected:
  virtual const char* closeGroup() const = 0;
  virtual const char* farGroup() const = 0;

 private:
  void playShakingSound(const char* group);
  engine::Ref<engine::AudioSource> source_;
};

class ShakingItem : public ShakingItemBase {
 protected:
  const char* closeGroup() const override { return "shakingClose"; }
  const char* farGroup() const override { return "shakingFar"; }
};

class ShakingItemWood : public ShakingItemBase {
 protected:
  const char* closeGroup() const override { return "shakingCloseWood"; }
  const char* farGroup() const override { return "shakingFarWood"; }
};

class ShuttingDoor : public engine::Component {
 public:
  static constexpr int kChance = 15;  // % per entry

  engine::Ref<engine::Object> doorMesh;
  float baseRotation = 0;
  int rotation = 90;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Swing();
  engine::Ref<engine::AudioSource> source_;
};

class StaticTv : public engine::Component {
 public:
  static constexpr float kNear = 2.0f;  // m
  static constexpr int kStaticFloor = 1;

  engine::Ref<engine::Object> staticScreen;
  bool isStaticOn = false;
  float lastCheckTime = 0;
  float randomTime = 0;
  engine::Ref<engine::Object> player;
  float dist = 1e9f;  // until measured: far, so the first frame starts no static

  void IsEnemyOnTheSameFloor(bool same);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onCollisionExit(const engine::Collision& collision) override;

 private:
  void StaticOn();
  void StaticOff();
  bool near_ = false;
};

class ThunderStrikes : public engine::Component {
 public:
  bool firstTime = true;
  engine::Ref<engine::Object> Openn;
  bool Open = false;

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Strike();
  engine::Ref<engine::AudioSource> source_;
};

class ShakeCamera : public engine::Component {
 public:
  static constexpr float kRoll = 30;  // degrees
  void Main() {}
  void onUpdate() override;

 private:
  float pitch_ = 0, yaw_ = 0;            // degrees
  unsigned long long swayedAt_ = ~0ull;  // the pose version the last sway left
};

class Teleport : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> exitGates;
  engine::Ref<engine::Object> player;
  engine::Ref<engine::Object> player2;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void jump(engine::Object& who);
  engine::Ref<engine::AudioSource> source_;
};

class Hollowenscript : public engine::Component {
 public:
  engine::Ref<engine::Object> gg;
  std::shared_ptr<engine::Prefab> projectile;
  bool candlestick = false, candle = false, pumpkinsmall = false, pumpkinbig = false, treats = false, meats = false;
  bool Portal1 = false, Portal2 = false, Portal3 = false;

  void fields(engine::Fields& f) override;
  void onStart() override;
};

class TurnOffFlashlight : public engine::Component {
 public:
  engine::Ref<engine::Light> spotlight;
  void Main() {}
  void onStart() override;

 private:
  engine::Routine Say();
};

}  // namespace game
