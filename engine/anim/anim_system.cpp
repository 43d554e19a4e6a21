#include "engine/anim/anim_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/tween.h"
#include "engine/scene/runtime.h"

namespace engine {

AnimSystem::AnimSystem(Runtime& runtime) : runtime_(runtime) {
  hook_ = runtime_.addPhaseHook(Phase::Animation, [this] { step(); });
}

AnimSystem::~AnimSystem() { runtime_.removePhaseHook(hook_); }

AnimSystem& AnimSystem::of(Runtime& runtime) { return runtime.attachment<AnimSystem>(); }
AnimSystem* AnimSystem::find(const Runtime& runtime) { return runtime.findAttachment<AnimSystem>(); }

void AnimSystem::add(Animator* animator) { animators_.push_back(animator); }
void AnimSystem::add(ClipPlayer* player) { players_.push_back(player); }

// Removal leaves a hole while a step walks the list; the step closes the holes.
void AnimSystem::remove(Animator* animator) {
  for (auto& a : animators_)
    if (a == animator) a = nullptr;
  if (!stepping_) std::erase(animators_, nullptr);
}

void AnimSystem::remove(ClipPlayer* player) {
  for (auto& p : players_)
    if (p == player) p = nullptr;
  if (!stepping_) std::erase(players_, nullptr);
}

std::uint64_t AnimSystem::addTween(std::unique_ptr<TweenState> tween) {
  std::uint64_t id = nextTween_++;
  tween->id = id;
  tweens_.push_back(std::move(tween));
  return id;
}

TweenState* AnimSystem::tween(std::uint64_t id) {
  for (auto& t : tweens_)
    if (t && t->id == id && !t->dead) return t.get();
  return nullptr;
}

void AnimSystem::cancelTween(std::uint64_t id) {
  if (TweenState* t = tween(id)) t->dead = true;
}

void AnimSystem::cancelTweensOf(const void* owner) {
  for (auto& t : tweens_)
    if (t && t->owner.get() == owner) t->dead = true;
}

bool AnimSystem::hasTweensOf(const void* owner) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t && !t->dead && t->owner.get() == owner; });
}

std::size_t AnimSystem::tweenCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t && !t->dead && t->owner; }));
}

namespace {
// Asks for the component eight places ahead, and for the activity of the object of the one
// four places ahead (which has arrived by now).
template <class T>
void fetchAhead(const std::vector<T*>& list, std::size_t i, std::size_t n) {
  if (i + 8 < n) __builtin_prefetch(list[i + 8]);
  if (i + 4 < n)
    if (const T* c = list[i + 4]) c->object().prefetchActivity();
}
}  // namespace

void AnimSystem::step() {
  stepping_ = true;
  const GameTime& time = runtime_.time();
  // Lists may grow while stepping (an event handler adds an animator): new ones wait a frame.
  // Most of a level's animators sit on objects that are off (the unused character models):
  // the cost is fetching each one and its object, so both are asked for well ahead.
  for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
    fetchAhead(animators_, i, n);
    if (Animator* a = animators_[i]; a && a->isActiveAndEnabled())
      a->animate(a->usesUnscaledTime() ? time.unscaledDelta() : time.delta());
  }
  for (std::size_t i = 0, n = players_.size(); i < n; ++i) {
    fetchAhead(players_, i, n);
    if (ClipPlayer* p = players_[i]; p && p->isActiveAndEnabled()) p->animate(time.delta());
  }

  const double scaledNow = time.time(), realNow = time.unscaledTime();
  for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
    TweenState* t = tweens_[i].get();
    if (!t || t->dead) continue;
    if (!t->owner) {
      t->dead = true;
      continue;
    }
    if (t->step(scaledNow, realNow)) {
      t->dead = true;
      // Called after the tween is over, so a callback may start the next tween on the same target.
      if (auto done = std::move(t->complete)) done();
    }
  }
  stepping_ = false;
  std::erase(animators_, nullptr);
  std::erase(players_, nullptr);
  std::erase_if(tweens_, [](const std::unique_ptr<TweenState>& t) { return !t || t->dead; });
}

}  // namespace engine
