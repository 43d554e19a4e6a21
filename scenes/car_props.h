#pragma once
// Parked-car props of the open world, and two small scene helpers.
//
// BlockCar grows its object's box collider by `sizee` on each axis when the scene starts (a
//   blocking wall a little larger than what it covers).
// carAlaram: tapped while the player (tagged "Player") is less than 5 m away, it sets the
//   animator bool "o" for 3 s; the alarm animation calls alaram() (animation event "alaram"),
//   which plays `alaramsoound` once on `sourcea`.
// CarOpen: tapped, or key F pressed, while the player is less than 2 m away, it toggles the door:
//   the animator bool "o" takes `close`, then `close` flips (so the first toggle writes false and
//   the door stays shut; the second opens it). The key also logs "double click".
// Cam turns its object about its own vertical axis at `speed` degrees a second.
//
// Scene fields: BlockCar "sizee" (2); carAlaram "anim", "alaramsoound", "sourcea"; CarOpen "anim";
// Cam "speed" (0.5).
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class BlockCar : public engine::Component {
 public:
  float sizee = 2;
  void fields(engine::Fields& f) override;
  void onStart() override;
};

class carAlaram : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr float kReach = 5;          // metres
  static constexpr float kAlarmSeconds = 3;
  engine::Ref<engine::Object> player;
  float distance = 0;
  engine::Ref<engine::Animator> anim;
  std::shared_ptr<engine::AudioClip> alaramsoound;
  engine::Ref<engine::AudioSource> sourcea;

  void alaram();
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onPointerDown() override;
  void onAnimationEvent(std::string_view name) override;

 private:
  engine::Routine Ring();
};

class CarOpen : public engine::Component {
 public:
  static constexpr float kReach = 2;  // metres
  engine::Ref<engine::Object> player;
  float distance = 0;
  engine::Ref<engine::Animator> anim;
  bool close = false;

  void Toggle();
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onUpdate() override;
  void onPointerDown() override;
};

class Cam : public engine::Component {
 public:
  float speed = 0.5f;  // degrees a second
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

}  // namespace game
