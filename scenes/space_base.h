#pragma once
// The space base level's own pieces and the small helpers of the space scenes.
//
// SpaceItem: tapping it counts one item on the SpaceManger of Main and hides the item, so each
//   counts once (with more than 3 the base's win door is no longer blocked).
// spaceDoor: tapping the passage door ends the run as a win (GameState::levelTime and
//   levelFinished), fades to black and loads "Space" 0.8 s later.
// TargetManager: each frame puts the marker image on the main camera's screen point of
//   target + offset, clamped inside the screen edges by half the marker's size; a target behind
//   this object is put on the edge opposite its projection. dis is the distance to the target
//   in whole units (truncated) and meter shows it with "m" ("12m"). Until the first measurement
//   dis reads kNotMeasured, far away, so nothing that waits for arrival fires at once.
// SpaceContrlotNew: a joystick ship control; the vertical stick pitches at moveSpeed degrees a
//   second and the horizontal turns at rotationSpeed, and both push along the forward axis (full
//   left moves backwards).
// NewCamFollow: after all updates, moves camTransform one smooth-damping step (a critically
//   damped spring with time constant SmoothTime) from this object's position towards
//   Target + Offset, then turns this object to look at Target.
#include <climits>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace engine {
class Image;
class OnScreenJoystick;
class Text;
}  // namespace engine

namespace game {

// Centres a UI element on a screen point in pixels from the bottom left.
void PlaceAtScreenPixel(engine::Object& element, engine::Vec2 pixel);

// One step of a critically damped spring from `current` towards `target`; `velocity` carries
// between steps. No speed limit.
engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                        float dt);

class SpaceItem : public engine::Component {
 public:
  engine::Ref<engine::Object> Main;  // carries the SpaceManger
  void fields(engine::Fields& f) override;
  void onPointerDown() override;
};

class spaceDoor : public engine::Component {
 public:
  static constexpr float kLoadDelay = 0.8f;  // seconds from the tap to the "Space" load
  void onPointerDown() override;

 private:
  engine::Routine LoadSpace();
  bool leaving_ = false;
};

class TargetManager : public engine::Component {
 public:
  static constexpr int kNotMeasured = INT_MAX;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::Object> target;
  engine::Ref<engine::Text> meter;
  engine::Vec3 offset{};
  int dis = kNotMeasured;

  void fields(engine::Fields& f) override;
  void onUpdate() override;
  // Where the marker goes for a target projected at `p` (screen pixels), for a marker w × h on a
  // screen sw × sh; `behind` is set for a target behind this object.
  static engine::Vec2 MarkerPoint(engine::Vec2 p, bool behind, float w, float h, int sw, int sh);
};

class SpaceContrlotNew : public engine::Component {
 public:
  float moveSpeed = 5;
  float rotationSpeed = 100;
  engine::Ref<engine::OnScreenJoystick> joy;
  float speedforward = 0;  // carried, not used
  void fields(engine::Fields& f) override;
  void onUpdate() override;
};

class NewCamFollow : public engine::Component {
 public:
  engine::Ref<engine::Object> Target, camTransform;
  engine::Vec3 Offset{};
  float SmoothTime = 0.3f;
  void fields(engine::Fields& f) override;
  void onStart() override;
  void onLateUpdate() override;

 private:
  engine::Vec3 velocity_{};
};

}  // namespace game
