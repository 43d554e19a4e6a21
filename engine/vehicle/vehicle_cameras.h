#pragma once
// The two cameras of the open-world town, both on the main camera's object and never enabled
// together: the orbit camera behind the walking character and the chase camera behind the
// vehicle being driven. Each moves its object in the late update, after everything moved.
//
// OrbitCamera: the camera turns about its target (yaw by horizontal look input, pitch by
// vertical, pitch held within minPitch..maxPitch) and sits at
//   target + targetOffset (turned by the yaw) + the orbit's backward direction × distance,
// looking along the orbit (so at distance 0 the offset alone places it). Look input comes from
// the touch pad `lookPad` (pixels of drag × speed) when touchLook() says so, otherwise from the
// mouse while its right button is held. beforeMotion() runs first each late update, for the
// game's own rules.
// Scene fields: "target" (object), "distance" (4 m), "targetOffset" (0, 1.6, 0),
// "horizontalSpeed" (0.3 degrees a pixel), "verticalSpeed" (0.2), "minPitch" (-20), "maxPitch"
// (60), "yaw", "pitch" (degrees, 10), "lookPad" (a TouchPad or DragField).
//
// ChaseCamera: view 0 is the default chase view, `distance` behind and `height` above the
// target, looking `angle` degrees down along the target's heading, reached smoothly (`damping`
// per second); view k (1..N) puts the camera at switchViews[k-1], a position in the target's
// space, looking along the target's heading.
// Scene fields: "target", "switchViews", "viewIndex" (0), "distance" (6), "height" (2.2),
// "angle" (10), "damping" (6).
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/object.h"

namespace engine {

class DragField;

class OrbitCamera : public Component {
 public:
  Ref<Object> target;
  float distance = 4;
  Vec3 targetOffset{0, 1.6f, 0};
  float horizontalSpeed = 0.3f;
  float verticalSpeed = 0.2f;
  float minPitch = -20, maxPitch = 60;
  float yaw = 0, pitch = 10;
  Ref<DragField> lookPad;

  void fields(Fields& f) override;
  void onLateUpdate() override;

 protected:
  virtual void beforeMotion() {}
  // Whether the look comes from the touch pad (the mouse otherwise).
  virtual bool touchLook() const { return true; }
};

class ChaseCamera : public Component {
 public:
  Ref<Object> target;
  std::vector<Vec3> switchViews;
  int viewIndex = 0;
  float distance = 6, height = 2.2f, angle = 10;
  float damping = 6;

  // Puts the camera at its view now (no smoothing), e.g. when it takes over.
  void snap();
  void fields(Fields& f) override;
  void onEnable() override { snap_ = true; }
  void onLateUpdate() override;

 private:
  bool snap_ = true;
};

}  // namespace engine
