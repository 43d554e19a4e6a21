#pragma once
// KeptTurn: a turn a script gives a transform every frame (a record's spin, a lamp's sway),
// written only when the angles or the transform changed since the last write.
//
// A transform moves its pose version (engine/scene/transform.h) at every change of its world
// pose, its parent's included. While the version stands, the transform still holds what the last
// write left, and writing the same angles again would leave it as it is: the write is skipped,
// and with it working out the quaternion. Whatever else turns the transform in between (a tween,
// another script) moves the version, and the next write puts the angles back, as before.
//
// One KeptTurn per transform a script turns.
#include <cstring>

#include "engine/scene/math.h"
#include "engine/scene/transform.h"

namespace game {

class KeptTurn {
 public:
  // transform.setLocalEulerAngles(degrees), unless it would change nothing.
  void setLocalEulerAngles(engine::Transform& transform, engine::Vec3 degrees) {
    // Bits, not values: -0 turns to other bits than 0, and the transform keeps bits.
    if (&transform == written_ && std::memcmp(&degrees, &angles_, sizeof degrees) == 0 &&
        transform.poseVersion() == version_)
      return;
    transform.setLocalEulerAngles(degrees);
    written_ = &transform;
    angles_ = degrees;
    version_ = transform.poseVersion();
  }

 private:
  const engine::Transform* written_ = nullptr;
  engine::Vec3 angles_{};
  unsigned long long version_ = 0;
};

}  // namespace game
