#pragma once
// The animation driver of one runtime: steps every animator, clip player and tween once a frame
// in Phase::Animation, after the routines and navigation and before any late update, so a
// component's onLateUpdate sees (and may override) the pose of this frame.
//
// Engine-internal: the runtime's attachment, made when the first animator, clip player or tween
// needs it and gone with the runtime.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Runtime;
class Animator;
class ClipPlayer;
struct TweenState;

class AnimSystem {
 public:
  explicit AnimSystem(Runtime& runtime);
  ~AnimSystem();
  AnimSystem(const AnimSystem&) = delete;
  AnimSystem& operator=(const AnimSystem&) = delete;

  static AnimSystem& of(Runtime& runtime);
  static AnimSystem* find(const Runtime& runtime);

  Runtime& runtime() const { return runtime_; }
  void add(Animator* animator);
  void remove(Animator* animator);
  void add(ClipPlayer* player);
  void remove(ClipPlayer* player);

  // Tweens, owned here; handles refer to them by id and read as finished once they are gone.
  std::uint64_t addTween(std::unique_ptr<TweenState> tween);
  TweenState* tween(std::uint64_t id);
  void cancelTween(std::uint64_t id);
  void cancelTweensOf(const void* owner);
  bool hasTweensOf(const void* owner) const;
  std::size_t tweenCount() const;

  // One frame of animation (the phase hook).
  void step();

 private:
  Runtime& runtime_;
  std::vector<Animator*> animators_;
  std::vector<ClipPlayer*> players_;
  std::vector<std::unique_ptr<TweenState>> tweens_;
  std::uint64_t nextTween_ = 1;
  bool stepping_ = false;
  int hook_ = 0;
};

}  // namespace engine
