#pragma once
// Room doors and the doorway triggers that turn the monsters back.
//
// A Door is not tapped: it opens when the player (an object tagged "Player") walks into its
// trigger zone and closes when he leaves it. It opens away from the player: the leaf turns by
// +`angle` degrees about its vertical axis when the player's heart is on the leaf's +Z side (in the
// leaf's own space), by -`angle` otherwise, in 0.5 s; it turns back in 1.5 s (quadratic ease in
// and out both ways). While the door is open the object `doorCollider`, which blocks the doorway,
// is inactive. Each change plays a random "door" clip on the door's own 3D source.
//
// In the School the lessons close the doors and the breaks open them: LESSON_STARTED closes the
// door and enables every box collider of the door and its children (`colliders`), BREAK_STARTED
// opens it (away from wherever the player is) and disables them.
//
// The leaf's closed angle is its local yaw when the scene starts, so a leaf may rest at any angle.
// A new turn cancels the one still running, so walking back in while the door is still closing
// leaves it open (the two turns never fight over the leaf).
//
// DoorDouble has a second leaf, `doorMesh2`, turning with the first: the other way when
// `reverseAngle` is set (a pair of leaves opening together), the same way otherwise.
//
// Each doorway also carries a zone that turns the monsters back (DoorTrigger, enemies/door_trigger.h).
//
// Scene fields: Door "doorCollider", "doorMesh", "angle" (90); DoorDouble also "doorMesh2",
// "reverseAngle" (true).
#include <vector>

#include "engine/anim/tween.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace game {

class Door : public engine::Component {
 public:
  static constexpr double kOpenSeconds = 0.5;
  static constexpr double kCloseSeconds = 1.5;

  engine::Ref<engine::Object> doorCollider;
  engine::Ref<engine::Object> doorMesh;  // the leaf that turns
  int angle = 90;
  int rotation = 0;  // signed degrees of the current opening
  float baseRotation = 0;
  bool isOpen = false;
  std::vector<engine::Ref<engine::BoxCollider>> colliders;

  // Opens away from the player (when closed) and closes (when open).
  void OpenDoor();
  void CloseDoor();
  // Handlers of LESSON_STARTED and BREAK_STARTED.
  void LessonStarted();
  void BreakStarted();

  void fields(engine::Fields& f) override;
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

 protected:
  // The scene-start set-up of the leaves, and their turns.
  virtual void Prepare();
  virtual void OpenRotateDoorMesh();
  virtual void CloseRotateDoorMesh();
  // Turns a leaf to a local yaw, cancelling its running turn.
  void turn(engine::Transform& leaf, engine::TweenHandle& running, float yaw, double seconds);

  engine::TweenHandle turning_;
  engine::Ref<engine::AudioSource> source_;

 private:
  void playClip();
};

class DoorDouble : public Door {
 public:
  engine::Ref<engine::Object> doorMesh2;
  bool reverseAngle = true;
  float baseRotation2 = 0;

  void fields(engine::Fields& f) override;

 protected:
  void Prepare() override;
  void OpenRotateDoorMesh() override;
  void CloseRotateDoorMesh() override;

 private:
  engine::TweenHandle turning2_;
};

}  // namespace game
