/*
 * Creates tweens, steps them and lets handles adjust them. Each function in the tween namespace
 * that starts one builds its callbacks and passes them to TweenFactory::make(), which gives a
 * TweenState to the AnimSystem and returns a handle holding the owner and an id. From then on
 * step() works out the elapsed time, runs the begin callback once and feeds the eased progress to
 * apply. Transform tweens keep their start value in a shared_ptr, because begin writes it and
 * apply reads it.
 */
#include "engine/anim/tween.h"

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/scene/log.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace engine {

float evaluateEase(Ease ease, float t) {
  t = clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
    // The end needs its own case, as the formula gives only about 0.999 at t = 1.
    case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
  }
  return t;
}

// With a start of 10, a delay of 0.5 and a duration of 2, time 10.4 does nothing, 11.5 gives a
// linear progress of 0.5 and 12.5 ends the tween. The owner and the dead flag are not looked at
// here, so the caller must sort those tweens out first: transform callbacks hold a raw Transform
// pointer.
bool TweenState::step(double scaledNow, double realNow) {
  double elapsed = (realTime ? realNow - startReal : scaledNow - startScaled) - delay;
  if (elapsed < 0) return false;
  if (!begun) {
    begun = true;
    if (begin) begin();
  }
  // A frame that lands a rounding error short of the end still ends the tween.
  bool done = duration <= 0 || elapsed + 1e-9 >= duration;
  // Testing done first avoids dividing by a zero duration and gives apply exactly 1 even when the
  // frame overshoots.
  float linear = done ? 1.0f : static_cast<float>(elapsed / duration);
  if (apply) apply(evaluateEase(ease, linear), linear, done ? duration : elapsed);
  return done;
}

namespace {

AnimSystem* systemFor(const Object& owner) { return AnimSystem::find(owner.runtime()); }

}  // namespace

struct TweenFactory {
  static TweenHandle make(Object& owner, double seconds, std::function<void()> begin,
                          std::function<void(float, float, double)> apply) {
    if (owner.isDestroyed()) return {};
    // Must come before systemFor(), whose lookup may return null when no system has been made.
    tween::prepare(owner);
    AnimSystem* system = systemFor(owner);
    if (!system) return {};
    auto t = std::make_unique<TweenState>();
    t->owner = Ref<Object>(&owner);
    // A negative, infinite or NaN length becomes 0, so the tween jumps to its end value on its
    // first step after the delay.
    t->duration = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    // Both clocks are recorded because setRealTime() can switch the tween over after it has been
    // made.
    t->startScaled = owner.runtime().time().time();
    t->startReal = owner.runtime().time().unscaledTime();
    t->begin = std::move(begin);
    t->apply = std::move(apply);
    return TweenHandle(&owner, system->addTween(std::move(t)));
  }
};

TweenHandle::TweenHandle(Object* owner, std::uint64_t id) : owner_(owner), id_(id) {}

// Looked up by id on each call rather than stored, since the AnimSystem owns the state. Id 0 marks
// an empty handle, such as make() returns for a destroyed owner.
TweenState* TweenHandle::state() const {
  Object* o = owner_.get();
  if (!o || id_ == 0) return nullptr;
  AnimSystem* system = systemFor(*o);
  return system ? system->tween(id_) : nullptr;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (TweenState* t = state()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::setDelay(double seconds) {
  if (TweenState* t = state()) t->delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
  return *this;
}

TweenHandle& TweenHandle::setRealTime(bool realTime) {
  if (TweenState* t = state()) t->realTime = realTime;
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
  if (TweenState* t = state()) t->complete = std::move(callback);
  return *this;
}

bool TweenHandle::isRunning() const { return state() != nullptr; }

void TweenHandle::cancel() {
  // Only sets a flag and frees nothing, so a tween's own callback can cancel it while step() is
  // still running.
  if (TweenState* t = state()) t->dead = true;
}

namespace tween {

void prepare(Object& object) { AnimSystem::of(object.runtime()); }

TweenHandle value(Object& owner, float from, float to, double seconds, std::function<void(float)> onStep) {
  return TweenFactory::make(owner, seconds, nullptr, [from, to, onStep = std::move(onStep)](float eased, float, double) {
    if (onStep) onStep(lerpUnclamped(from, to, eased));
  });
}

TweenHandle move(Transform& transform, Vec3 to, double seconds) {
  auto from = std::make_shared<Vec3>();
  Transform* t = &transform;
  return TweenFactory::make(
      transform.object(), seconds, [t, from] { *from = t->position(); },
      [t, from, to](float eased, float, double) { t->setPosition(lerpUnclamped(*from, to, eased)); });
}

TweenHandle rotateAround(Transform& transform, Vec3 axis, float degrees, double seconds) {
  auto start = std::make_shared<Quat>();
  Transform* t = &transform;
  return TweenFactory::make(
      transform.object(), seconds, [t, start] { *start = t->localRotation(); },
      [t, start, axis, degrees](float eased, float, double) {
        // Each frame is computed from the start rotation, so rounding does not build up. The turn
        // is multiplied on the right to act in the transform's own space; rotateLocalYaw()
        // multiplies on the left to act about the parent's axis.
        t->setLocalRotation((*start * Quat::angleAxis(degrees * eased, axis)).normalized());
      });
}

TweenHandle rotateLocalYaw(Transform& transform, float yaw, double seconds) {
  // Yaw is the last Euler turn, about the parent's vertical axis: turning the local rotation by
  // d about that axis adds d to the yaw and leaves pitch and roll alone, with no Euler re-reading.
  struct Span {
    Quat start;
    float turn = 0;
  };
  auto span = std::make_shared<Span>();
  Transform* t = &transform;
  return TweenFactory::make(
      transform.object(), seconds,
      [t, span, yaw] {
        span->start = t->localRotation();
        // A signed difference: from a yaw of 350 to a target of 10 it is +20, not -340.
        span->turn = deltaAngle(span->start.eulerAngles().y, yaw);
      },
      [t, span](float eased, float, double) {
        t->setLocalRotation((Quat::angleAxis(span->turn * eased, Vec3::up()) * span->start).normalized());
      });
}

TweenHandle shakeRotation(Transform& transform, Vec3 strength, double seconds) {
  auto start = std::make_shared<Quat>();
  Transform* t = &transform;
  return TweenFactory::make(
      transform.object(), seconds, [t, start] { *start = t->rotation(); },
      [t, start, strength](float eased, float linear, double elapsed) {
        if (linear >= 1.0f) {
          t->setRotation(*start);
          return;
        }
        // A fixed wobble per axis (no draws from the game's random source, so a shake leaves the
        // game's random sequence alone), dying down with the eased progress.
        const double kTwoPi = 6.283185307179586;
        // Under the default easing, halfway through gives eased 0.75 and decay 0.25, so a strength
        // of 10 swings at most 2.5 degrees.
        float decay = 1.0f - eased;
        // The axes swing at 9, 7 and 11 cycles a second with different phases, so they do not move
        // in step.
        Vec3 offset{strength.x * decay * static_cast<float>(std::sin(kTwoPi * 9.0 * elapsed)),
                    strength.y * decay * static_cast<float>(std::sin(kTwoPi * 7.0 * elapsed + 1.3)),
                    strength.z * decay * static_cast<float>(std::sin(kTwoPi * 11.0 * elapsed + 2.1))};
        t->setRotation((Quat::euler(offset) * *start).normalized());
      });
}

void cancelAll(Object& owner) {
  if (AnimSystem* system = systemFor(owner)) system->cancelTweensOf(&owner);
}

bool isTweening(const Object& owner) {
  AnimSystem* system = systemFor(owner);
  if (!system) return false;
  return system->hasTweensOf(&owner);
}

}  // namespace tween

}  // namespace engine
