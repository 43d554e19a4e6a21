#pragma once
// Tweens: values and transforms eased from one value to another over time.
//
//   tween::value(object, fov, 40, 0.5, [this](float v) { setFov(v); }).setEase(Ease::OutExpo);
//   tween::rotateLocalYaw(leaf.transform(), base + 90, 0.5).setEase(Ease::InOutQuad);
//   tween::rotateAround(transform(), Vec3::up(), angle, 1).setEase(Ease::InOutQuad);
//   tween::shakeRotation(transform(), {1, 10, 1}, 4.5);
//
// A tween belongs to its owner object (the transform's object, or the object given) and is
// stepped once a frame in Phase::Animation, so its value is in place before any late update. It
// begins once its delay has passed, taking its start value then (transform tweens) or as given
// (value tweens), and ends on the first frame where its duration has passed, with the exact end
// value, then calls its on-complete. Times are game seconds (scaled, frozen while the time scale is
// 0) unless set to real time. A tween of a destroyed owner stops silently; a cancelled one stops
// where it is and does not call its on-complete. Tweens keep running while their owner is
// inactive. Angles are degrees.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/handle.h"
#include "engine/scene/math.h"
#include "engine/scene/quaternion.h"

namespace engine {

class Object;
class Transform;

enum class Ease {
  Linear,
  InOutQuad,  // quadratic: slow start, slow end
  OutExpo,    // exponential: fast start, long settle
  OutQuad,    // quadratic: fast start, slow end
};
// The easing of a tween that sets none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for linear progress t in [0, 1] (clamped); 0 at 0 and exactly 1 at 1.
float evaluateEase(Ease ease, float t);

// A weak handle to a tween; setters chain. Once the tween is over every call does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle& setEase(Ease ease);
  // Seconds before the tween begins (at least 0).
  TweenHandle& setDelay(double seconds);
  // Real (unscaled) seconds instead of game seconds.
  TweenHandle& setRealTime(bool realTime = true);
  TweenHandle& onComplete(std::function<void()> callback);
  bool isRunning() const;
  void cancel();

 private:
  friend struct TweenFactory;
  TweenHandle(Object* owner, std::uint64_t id);
  struct TweenState* state() const;
  Ref<Object> owner_;
  std::uint64_t id_ = 0;
};

namespace tween {

// Makes ready the tween driver of the object's runtime ahead of the first tween (which would
// otherwise do it).
void prepare(Object& object);

// Eases a float from `from` to `to` over `seconds`, calling `onStep` with each frame's value
// (the end value last).
TweenHandle value(Object& owner, float from, float to, double seconds, std::function<void(float)> onStep);
// Moves to a world position.
TweenHandle move(Transform& transform, Vec3 to, double seconds);
// Turns by `degrees` about `axis` given in the transform's own space, added to its local rotation
// when the tween begins.
TweenHandle rotateAround(Transform& transform, Vec3 axis, float degrees, double seconds);
// Turns the local rotation about the vertical axis until its local yaw (Euler y) is `yaw`, by the
// shorter way round; pitch and roll stay.
TweenHandle rotateLocalYaw(Transform& transform, float yaw, double seconds);
// Shakes the world rotation by up to `strength` degrees about each world axis, dying down over
// `seconds`, and ends on the rotation it began with.
TweenHandle shakeRotation(Transform& transform, Vec3 strength, double seconds);

// Cancels every tween the object owns (no on-complete calls).
void cancelAll(Object& owner);
bool isTweening(const Object& owner);

}  // namespace tween

// ---------------------------------------------------------------- engine-internal

// One running tween, owned by the runtime's AnimSystem.
struct TweenState {
  std::uint64_t id = 0;
  Ref<Object> owner;
  Ease ease = kDefaultEase;
  double delay = 0;
  double duration = 0;
  bool realTime = false;
  double startScaled = 0, startReal = 0;
  bool begun = false;
  bool dead = false;
  std::function<void()> begin;                                        // takes start values
  std::function<void(float eased, float linear, double elapsed)> apply;  // writes this frame's value
  std::function<void()> complete;
  // One frame; true once the tween is over (its on-complete not yet called).
  bool step(double scaledNow, double realNow);
};

}  // namespace engine
