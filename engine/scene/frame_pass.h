#pragma once
// FramePass<T>: the components of one kind that are looked at together once a frame, instead of
// each from the per-frame list.
//
// A level carries dozens of some props' scripts (sound followers, potion bottles) and a HUD
// twenty controls whose frame's work is nearly always nothing. Called one by one from the update list, each still costs a call
// and a look at its own memory; such a kind overrides no onUpdate, and one pass per runtime does
// the work of all of them: T::passAll(pass), from a Navigation phase hook, so after the update
// pass and its routines and before anything is drawn or mixed. A pass that can tell nothing
// changed since the last one (T::PassState holds what it saw) skips every member at once.
//
// Members join when they start and leave when destroyed; touch() says one was enabled or
// disabled. members() keeps the order they started in; `changed` is set by every join, leave and
// touch, and the pass clears it.
#include <algorithm>
#include <vector>

#include "engine/scene/runtime.h"

namespace engine {

template <class T>
class FramePass {
 public:
  explicit FramePass(Runtime& runtime) : runtime_(runtime) {
    hook_ = runtime.addPhaseHook(Phase::Navigation, [this] { T::passAll(*this); });
  }
  ~FramePass() { runtime_.removePhaseHook(hook_); }
  FramePass(const FramePass&) = delete;
  FramePass& operator=(const FramePass&) = delete;

  // The runtime's pass, made on first use; find() answers nullptr before that.
  static FramePass& of(Runtime& runtime) { return runtime.attachment<FramePass>(); }
  static FramePass* find(const Runtime& runtime) { return runtime.findAttachment<FramePass>(); }

  void join(T& member) {
    members_.push_back(&member);
    changed = true;
  }
  void leave(T& member) {
    std::erase(members_, &member);
    changed = true;
  }
  void touch() { changed = true; }

  // A member's own hooks: onEnable and onDisable call touched(), onDestroy calls left(). Both do
  // nothing while the runtime has no pass yet (no member has started, so none has joined).
  static void touched(T& member) {
    if (FramePass* pass = find(member.runtime())) pass->touch();
  }
  static void left(T& member) {
    if (FramePass* pass = find(member.runtime())) pass->leave(member);
  }

  Runtime& runtime() const { return runtime_; }
  const std::vector<T*>& members() const { return members_; }
  // Whether a member should do its frame's work: it is enabled on an active object.
  static bool atWork(const T& member) { return member.enabled() && member.object().activeInHierarchy(); }

  bool changed = true;
  typename T::PassState state;

 private:
  Runtime& runtime_;
  int hook_ = 0;
  std::vector<T*> members_;
};

}  // namespace engine
