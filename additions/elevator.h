#pragma once
// The three-floor elevator of the larger levels.
//
// The cabin (`anim`, bool parameters "1", "2", "3" pick the floor it moves to) and the three floor
// doors (`door1`..`door3`, bool "open") are animated by their animators; this controller only sets
// their parameters. Floor 1 is the top: `up()` goes one floor towards 1, `dawn()` one floor towards
// 3, `call(lvl)` brings the cabin to floor `lvl`.
//
// A ride to floor N closes every door and clears the cabin's floor parameters, 0.2 s later sets the
// cabin's "N", 4.2 s after that opens door N; a second routine gives the up and down buttons back
// (`can`) 4.2 s after the door opens, 8.6 s after the tap. A floor call does not take `can`, so the
// up and down buttons stay usable during a called ride, and every ride runs on its own: two rides
// at once each set their floor and open their door when their own waits end.
//
// The cabin carries whoever stands in it: after the animation has moved it each frame, the player
// (the object tagged "Player", with its character controller) moves by the same amount when it
// stands inside the cabin (kInsideMin..kInsideMax in the cabin's own space, metres).
//
// Taps: a press on the Elevator's own collider is `up()` while `can`; a press on a `da` is its
// elevator's `dawn()` while `can`; a press on an `sa` is its elevator's `call(lvl)`.
//
// Scene fields: Elevator "level" (1), "can" (true), "anim", "door1", "door2", "door3";
// da "main"; sa "main", "lvl".
#include "engine/anim/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/routine.h"

namespace game {

class Elevator : public engine::Component {
 public:
  static constexpr float kCloseSeconds = 0.2f;   // doors close before the cabin moves
  static constexpr float kTravelSeconds = 4.2f;  // cabin travel, and then the buttons' lock

  static constexpr engine::Vec3 kInsideMin{-0.9f, -0.3f, -1.2f};
  static constexpr engine::Vec3 kInsideMax{0.9f, 2.4f, 0.1f};

  int level = 1;
  bool can = true;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Animator> door1, door2, door3;

  void up();
  void dawn();
  // dawn() while the buttons are accepted (for a button bound in the scene).
  void dawnn();
  void call(int lvl);

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onPointerDown() override;
  void onLateUpdate() override;

 private:
  engine::Routine ride(int floor, bool setsLevel);
  void carry(engine::Vec3 delta);
  engine::Vec3 lastPosition_{};
  bool placed_ = false;
  engine::Routine unlockLater();
  engine::Animator* door(int floor) const;
};

class da : public engine::Component {
 public:
  engine::Ref<Elevator> main;
  void fields(engine::Fields& f) override;
  void onPointerDown() override;
};

class sa : public engine::Component {
 public:
  engine::Ref<Elevator> main;
  int lvl = 1;
  void fields(engine::Fields& f) override;
  void onPointerDown() override;
};

}  // namespace game
